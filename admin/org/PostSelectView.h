#pragma once
// "岗位选择": the organisation's departments on the left and the posts of
// the current department on the right ("岗位名称", "上级岗位", "描述"). OK
// (or a double click on a post) hands the current post to
// FOnObservePostEvent. In the multi-select of Select(APostList) the posts
// get a check column, checks are kept across departments, and OK answers
// every checked post of any department. Main thread only.

#include "OrviDropDownBaseView.h"
#include "OrviResourceRule.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TOrviDataGrid;
class TOrviDepartment;
class TOrviDepartmentTreeFiller;
class TOrviListForm;
class TOrviOrganPost;
class TOrviTreeGrid;

class TPostSelectView : public TOrviDropDownBaseView
{
    Q_OBJECT
public:
    explicit TPostSelectView(QWidget *AOwner = nullptr);
    ~TPostSelectView() override;

    void InitBizPageService(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }
    // Loads the departments and shows the posts of the first row; raises
    // when the query fails.
    void InitView();
    // APostList holds "<post id>=<post name>" lines, whose posts start
    // checked; true on OK, the list then replaced by the checked posts.
    bool Select(QStringList &APostList);

    // The current post row's post; none on a row without post.
    TOrviOrganPost *CurrentPost() const;
    // OK: hands the current post on and closes, or "请选择一个岗位!".
    void ConfirmPost();
    // Loads the department of the row (unless already shown) and lists its
    // posts; an empty id empties the list.
    void ShowDepartmentOfRow(int ARow);

    TOrviTreeGrid &DepartmentGrid() const { return *FDepartmentGrid; }
    TOrviDataGrid &PostGrid() const { return *FPostGrid; }

    std::function<void(TOrviOrganPost &APost)> FOnObservePostEvent;

private:
    void ShowPosts();
    void TogglePostCheck(int ARow);
    bool IsMultiSelect() const { return FCheckCol > 0; }

    TOrviBizPageService FBizPageService;
    TOrviTreeGrid *FDepartmentGrid = nullptr;
    TOrviDataGrid *FPostGrid = nullptr;
    std::unique_ptr<TOrviListForm> FListForm;
    std::unique_ptr<TOrviDepartmentTreeFiller> FFiller;
    std::unique_ptr<TOrviDepartment> FSrcDepartment;
    // The checked posts of the multi-select, as "<id>=<name>" lines.
    QStringList FCheckedPosts;
    int FCheckCol = -1;
};
