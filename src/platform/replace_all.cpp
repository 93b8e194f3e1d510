/*
 * Substitutes in place, one occurrence per pass.
 */
#include "platform/replace_all.h"

namespace zepo {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    const bool restartAtZero = to.find(from) == std::string_view::npos;
    std::size_t pos = text.find(from);
    while (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Replacing two blanks by one shrinks three blanks to two, then to one, because the search
        // restarts at 0.
        pos = text.find(from, restartAtZero ? 0 : pos + to.size());
    }
}

}  // namespace zepo
