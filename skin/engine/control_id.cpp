// ControlId generation: the local date and time without leading zeros and two random
// letter-digit pairs; see control_id.h.
#include "skin/engine/control_id.h"

#include "platform/system/local_time.h"
#include "platform/system/random.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

// Ids are drawn again at most this often before a counter settles the clash.
constexpr int maxDraws = 64;

// Appends the number of each field of "YYYY-MM-DD HH:MM:SS" without its leading zeros.
void appendTimeFields(std::string& id)
{
    const std::string now = plat::localTimeText();
    std::size_t start = 0;
    while (start < now.size()) {
        std::size_t end = start;
        while (end < now.size() && now[end] >= '0' && now[end] <= '9')
            ++end;
        std::string_view field(now.data() + start, end - start);
        while (field.size() > 1 && field.front() == '0')
            field.remove_prefix(1);
        id.append(field);
        start = end + 1;
    }
}

void appendLetterAndDigit(std::string& id)
{
    plat::randomSeedFromClock();
    const int32_t letter = plat::randomInt(1, 26);
    const int32_t lowerCase = plat::randomInt(0, 1);
    id.push_back(static_cast<char>((lowerCase == 1 ? 'a' : 'A') + letter - 1));
    id.push_back(static_cast<char>('0' + plat::randomInt(0, 9)));
}

bool isTaken(const std::vector<const std::string*>& taken, const std::string& id)
{
    return std::any_of(taken.begin(), taken.end(), [&](const std::string* other) { return *other == id; });
}

} // namespace

std::string makeControlId()
{
    std::string id;
    appendTimeFields(id);
    appendLetterAndDigit(id);
    appendLetterAndDigit(id);
    return id;
}

std::string uniqueControlId(const std::vector<const std::string*>& taken)
{
    std::string id;
    for (int draw = 0; draw < maxDraws; ++draw) {
        id = makeControlId();
        if (!isTaken(taken, id))
            return id;
    }
    // Of taken.size() + 1 numbered variants at least one is free.
    for (std::size_t suffix = 1; suffix <= taken.size(); ++suffix) {
        std::string numbered = id + std::to_string(suffix);
        if (!isTaken(taken, numbered))
            return numbered;
    }
    return id + std::to_string(taken.size() + 1);
}
