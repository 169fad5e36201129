/*
 * Builds JSON texts from string pieces, filling in numbers and words that come either from a
 * seeded sequence or from plain row and column arithmetic. Each generator that draws from the
 * sequence starts its own, so a change to one document leaves the text of the others as it was.
 * Within a generator, the order of the draws decides the text, and an added or moved draw changes
 * all that follows. Documents() runs the generators on its first call and keeps the results until
 * the program ends, so that call belongs outside any timed part.
 */
#pragma once
// The documents every JSON reader here is measured on, made in memory so the
// figures of bench_platform and bench_spectrane compare: the shapes of the
// three documents JSON libraries are usually measured on (twitter.json: many
// short strings with CJK text; citm_catalog.json: nested objects with many
// integer members; canada.json: long arrays of floating-point pairs) and a
// large form document as the client receives it.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <cstdio>

namespace jsonbench {

// A fixed sequence of pseudo-random numbers, so every run reads the same text.
class TSequence
{
public:
    // Steps a linear congruential generator and returns a number from 0 to ABound - 1. The
    // multiplication wraps modulo 2^64, which is defined for unsigned types. The shift keeps the
    // upper 31 bits, as the low bits of such a generator repeat after short periods. ABound must
    // not be zero, because it is the divisor.
    std::uint32_t Next(std::uint32_t ABound)
    {
        FState = FState * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(FState >> 33) % ABound;
    }

private:
    // The fixed start value makes the texts repeatable. Another value would give other documents,
    // and figures taken before and after would not compare.
    std::uint64_t FState = 42;
};

// Joins ACount words with spaces, and the same word may come up more than once. AWords must not be
// empty, since its size is the bound of the draw.
inline QString Pick(TSequence &ASeq, const QStringList &AWords, int ACount)
{
    QStringList words;
    for (int i = 0; i < ACount; ++i)
        words << AWords[int(ASeq.Next(std::uint32_t(AWords.size())))];
    return words.join(' ');
}

// About 0.6 MB: statuses with their users, mostly short texts.
inline QByteArray TwitterShaped()
{
    static const QStringList words = {QStringLiteral("一起"), QStringLiteral("今天"), QStringLiteral("天气"),
                                      QStringLiteral("東京"), QStringLiteral("ラーメン"), QStringLiteral("좋아요"),
                                      QStringLiteral("quill"), QStringLiteral("grid"), QStringLiteral("#表格"),
                                      QStringLiteral("@user"), QStringLiteral("http://t.co/x1"), QStringLiteral("RT")};
    TSequence seq;
    QStringList statuses;
    for (int i = 0; i < 800; ++i) {
        // The ids are larger than 2^53, so a reader that keeps them as doubles cannot hold all
        // their digits. The same number also stands in id_str as text.
        const std::int64_t id = 505874924095815681LL + i * 7919LL;
        // Each arg call fills the lowest marker still left, in all its places, so %3 sets the
        // user's id, id_str and screen_name at once. The calls must stay in marker order. The
        // texts filled in hold no percent sign, which a later call could take for a marker.
        statuses << QStringLiteral(R"({"created_at":"Sun Aug 31 00:29:15 +0000 2014","id":%1,"id_str":"%1",)"
                                   R"("text":"%2","source":"<a href=\"http://twitter.com\">web</a>",)"
                                   R"("truncated":false,"in_reply_to_status_id":null,"user":{"id":%3,)"
                                   R"("id_str":"%3","name":"%4","screen_name":"user_%3","location":"%5",)"
                                   R"("description":"%6","followers_count":%7,"friends_count":%8,)"
                                   R"("verified":false,"lang":"ja","profile_background_color":"C0DEED"},)"
                                   R"("entities":{"hashtags":[{"text":"%9","indices":[0,3]}],"urls":[],)"
                                   R"("user_mentions":[]},"retweet_count":%10,"favorited":false,"lang":"zh"})")
                        .arg(id)
                        .arg(Pick(seq, words, 4 + int(seq.Next(12))))
                        .arg(1186275104 + i)
                        .arg(Pick(seq, words, 2))
                        .arg(Pick(seq, words, 1))
                        .arg(Pick(seq, words, 3 + int(seq.Next(8))))
                        .arg(seq.Next(100000))
                        .arg(seq.Next(5000))
                        .arg(Pick(seq, words, 1))
                        .arg(seq.Next(300));
    }
    return (QStringLiteral(R"({"statuses":[)") + statuses.join(',')
            + QStringLiteral(R"(],"search_metadata":{"completed_in":0.087,"max_id":505874924095815681,"count":100}})"))
        .toUtf8();
}

// About 1.7 MB: names keyed by integer texts, events and performances full
// of integer identifiers.
inline QByteArray CitmShaped()
{
    TSequence seq;
    QStringList areas;
    // The keys run from 205705993 in steps of 6 up to 205707187. The areaId values below use the
    // same start, step and count of 200, so each of them names an area listed here.
    for (int i = 0; i < 200; ++i)
        areas << QStringLiteral(R"("%1":"Arrière-scène %2")").arg(205705993 + i * 6).arg(i);
    QStringList events;
    for (int i = 0; i < 180; ++i)
        events << QStringLiteral(R"("%1":{"description":null,"id":%1,"logo":null,"name":"Event %2",)"
                                 R"("subTopicIds":[337184269,337184283],"subjectCode":null,"subtitle":null,)"
                                 R"("topicIds":[324846099,107888604]})")
                      .arg(138586341 + i * 4)
                      .arg(i);
    QStringList performances;
    for (int i = 0; i < 2400; ++i) {
        QStringList prices;
        QStringList categories;
        // Prices and categories share the loop number, so the price with seatCategoryId 338937296
        // (k = 1) has a category with the same id.
        for (int k = 0; k < 3; ++k) {
            prices << QStringLiteral(R"({"amount":%1,"audienceSubCategoryId":337100890,"seatCategoryId":%2})")
                          .arg(9000 + seq.Next(90000))
                          .arg(338937295 + k);
            categories << QStringLiteral(R"({"areas":[{"areaId":%1,"blockIds":[]},{"areaId":%2,"blockIds":[]}],)"
                                         R"("seatCategoryId":%3})")
                              .arg(205705993 + seq.Next(200) * 6)
                              .arg(205705993 + seq.Next(200) * 6)
                              .arg(338937295 + k);
        }
        // The eventId is drawn with the start, step and count of the events above, so it refers to
        // one that exists. The start time needs the LL factors: the last step, 2399 * 86400000 =
        // 207,273,600,000, does not fit in 32 bits.
        performances << QStringLiteral(R"({"eventId":%1,"id":%2,"logo":"/images/UE0AAAAACEKo6QAAAAZDSVRN","name":null,)"
                                       R"("prices":[%3],"seatCategories":[%4],"seatMapImage":null,"start":%5,)"
                                       R"("venueCode":"PLEYEL_PLEYEL"})")
                            .arg(138586341 + seq.Next(180) * 4)
                            .arg(339887544 + i)
                            .arg(prices.join(','), categories.join(','))
                            .arg(1372701600000LL + i * 86400000LL);
    }
    return (QStringLiteral(R"({"areaNames":{)") + areas.join(',') + QStringLiteral(R"(},"events":{)")
            + events.join(',') + QStringLiteral(R"(},"performances":[)") + performances.join(',')
            + QStringLiteral(R"(],"venueNames":{"PLEYEL_PLEYEL":"Salle Pleyel"}})"))
        .toUtf8();
}

// About 2 MB: polygons of coordinate pairs written with all 17 digits.
inline QByteArray CanadaShaped()
{
    TSequence seq;
    QByteArray text = R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"name":"Canada"},)"
                      R"("geometry":{"type":"Polygon","coordinates":[)";
    // The longest pair fits: %.17g writes at most 24 characters, so two numbers with a leading
    // comma, the brackets, the comma between them and the closing zero take 53 bytes.
    char pair[80];
    // 480 rings of 120 pairs make 57,600 pairs, or 115,200 numbers to convert.
    for (int ring = 0; ring < 480; ++ring) {
        text += ring > 0 ? ",[" : "[";
        for (int i = 0; i < 120; ++i) {
            // x lies between -141 and about -61, and y below between 41 and about 83. The small
            // second term changes only digits far behind the point, which gives the numbers long
            // tails where five decimals would have been enough.
            const double x = -141.0 + seq.Next(8000000) / 100000.0 + seq.Next(1000) * 1e-12;
            const double y = 41.0 + seq.Next(4200000) / 100000.0 + seq.Next(1000) * 1e-12;
            // Seventeen significant digits are enough to restore any double exactly. The comma
            // goes before each pair but the first, so no ring ends with a stray one.
            std::snprintf(pair, sizeof pair, "%s[%.17g,%.17g]", i > 0 ? "," : "", x, y);
            text += pair;
        }
        text += ']';
    }
    // Closes, in this order, the coordinates, the geometry, the feature, the feature list and the
    // document.
    text += "]}}]}";
    return text;
}

// About 10 MB: a master object and the value rows of one detail table.
inline QByteArray FormShaped()
{
    QStringList master;
    for (int i = 0; i < 40; ++i)
        master << QString(R"("字段%1":"主表值 %1 的文本")").arg(i) << QString(R"("num%1":%2)").arg(i).arg(i * 1.25);
    QStringList rows;
    for (int r = 0; r < 20000; ++r) {
        QStringList values;
        // Nine rounds of three values and the four added below make 31, the number of names in
        // fieldList. A change here needs the same change in the loop that fills fields. Row 1,
        // round 2 gives the text "商品名称1-2 规格/型号", the integer 9 and the number 0.59.
        for (int i = 0; i < 9; ++i)
            values << QString(R"("商品名称%1-%2 规格/型号")").arg(r).arg(i) << QString::number(r * 7 + i)
                   << QString::number((r * 37 + i * 11) % 1000000 / 100.0, 'g', 15);
        // In the raw string, \" and \n stay as two characters each, so they reach the document as
        // JSON escapes and every row makes the reader decode some.
        values << "true" << "null" << R"("2024-05-01 12:00:00")" << R"("备注:\"加急\"\n第二行")";
        rows << "[" + values.join(',') + "]";
    }
    QStringList fields;
    for (int i = 0; i < 31; ++i)
        fields << QString(R"("col%1")").arg(i);
    // The call with three texts fills all markers in one pass, so the long row text is not
    // searched for markers again. The rows are joined with a line break after the comma, which
    // gives the reader some white space to skip.
    return QString(R"({"className":"销售订单","master":{%1},"details":{"明细":{"fieldList":[%2],"valueList":[%3]}}})")
        .arg(master.join(','), fields.join(','), rows.join(",\n"))
        .toUtf8();
}

// Name points to a string literal and needs no release, while Text owns its bytes.
struct TDocument
{
    const char *Name;
    QByteArray Text;
};

// The four documents, made once.
inline const TDocument (&Documents())[4]
{
    // The array is built on the first call and shared by all later ones. The function returns a
    // reference to an array of four, so callers keep the size and can loop over it directly; a
    // fifth document needs the number changed in both places.
    static const TDocument documents[4] = {{"twitter", TwitterShaped()},
                                           {"citm", CitmShaped()},
                                           {"canada", CanadaShaped()},
                                           {"form", FormShaped()}};
    return documents;
}

} // namespace jsonbench
