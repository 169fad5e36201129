#include "JsonKeyTable_p.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using plat::TJsonKeyTable;

namespace {

// Numbers in order of first appearance, as the table must give them.
class TReferenceNumbers
{
public:
    std::pair<std::uint32_t, bool> Find(const std::string &AKey)
    {
        const auto [at, isNew] = FNumbers.try_emplace(AKey, std::uint32_t(FNumbers.size()));
        return {at->second, isNew};
    }

private:
    std::unordered_map<std::string, std::uint32_t> FNumbers;
};

} // namespace

// Records repeat their keys in a few orders, which the table guesses from;
// every guess that fails, and every key that only looks like a guessed one,
// must still find its own number.
TEST(TJsonKeyTable, numbers_keys_in_order_of_first_appearance_whatever_order_they_come_in)
{
    const std::vector<std::string> keys = {
        "",         "a",        "ab",        "amount",    "amounts",          "areaId",          "areaIds",
        "blockIds", "blockIdz", "12345678",  "12345679",  "123456789abcdefg", "123456789abcdefh", "seatCategoryId",
        "seat",     "seatC",    std::string("a\0b", 3), std::string("a\0c", 3),
    };
    // A few fixed record shapes, then records of random keys.
    const std::vector<std::vector<int>> shapes = {{3, 5, 13}, {3, 5, 13, 7}, {5, 7, 5, 7, 13}, {14, 15, 13, 3}};
    std::mt19937 random(7);
    std::vector<std::string> sequence;
    for (int record = 0; record < 3000; ++record) {
        if (record % 3 != 2) {
            for (int key : shapes[random() % shapes.size()])
                sequence.push_back(keys[std::size_t(key)]);
        } else {
            for (std::size_t i = random() % 6; i > 0; --i)
                sequence.push_back(keys[random() % keys.size()]);
        }
    }
    // Enough distinct keys to make the table grow several times.
    for (int i = 0; i < 200; ++i)
        sequence.push_back("key" + std::to_string(i) + std::string(std::size_t(i % 17), 'x'));
    for (int i = 199; i >= 0; --i)
        sequence.push_back("key" + std::to_string(i) + std::string(std::size_t(i % 17), 'x'));

    TJsonKeyTable table;
    TReferenceNumbers reference;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "key " << i << " \"" << sequence[i] << '"');
        ASSERT_EQ(table.Find(sequence[i]), reference.Find(sequence[i]));
    }
}
