#include "NamedObject.h"
#include "Folders.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <optional>

using plat::TNamedObject;

TEST(TNamedObject, exists_while_held_and_not_after)
{
    const QString name = QStringLiteral("Global\\_probe_app");
    EXPECT_FALSE(TNamedObject::Exists(name));
    std::optional<TNamedObject> holder(std::in_place, name);
    ASSERT_TRUE(holder->IsHeld());

    EXPECT_TRUE(TNamedObject::Exists(name));
    {
        TNamedObject second(name);
        EXPECT_TRUE(second.IsHeld());
    }
    EXPECT_TRUE(TNamedObject::Exists(name));

    holder.reset();
    EXPECT_FALSE(TNamedObject::Exists(name));
}

TEST(TNamedObject, names_that_look_like_paths_stay_in_the_object_folder)
{
    for (const QString &name : {QStringLiteral(".."), QStringLiteral("../../escape"), QStringLiteral("a/b\\c")}) {
        SCOPED_TRACE(name.toStdString());
        TNamedObject holder(name);
        ASSERT_TRUE(holder.IsHeld());
        EXPECT_TRUE(TNamedObject::Exists(name));
    }
    EXPECT_FALSE(QFile::exists(quilltest::TempRoot() + QStringLiteral("/escape")));
}

TEST(TNamedObject, a_holder_in_another_process_is_seen_until_it_dies)
{
    const QString name = QStringLiteral("8CA03539_other_process");
    const QString file = plat::FolderPath(plat::TFolder::Runtime) + QStringLiteral("quillgrid-named/") + name;
    std::optional<TNamedObject>(std::in_place, name); // makes the object's file, then lets it go
    ASSERT_FALSE(TNamedObject::Exists(name));
    QProcess holder;
    holder.start(QStringLiteral("flock"), {QStringLiteral("--shared"), QStringLiteral("--no-fork"), file, QStringLiteral("cat")});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(quilltest::WaitFor([&] { return TNamedObject::Exists(name); }));

    holder.kill();
    holder.waitForFinished();

    EXPECT_FALSE(TNamedObject::Exists(name));
}
