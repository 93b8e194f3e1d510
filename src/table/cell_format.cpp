#include "table/cell_format.h"

#include <cmath>
#include <cstdio>

#include "platform/replace_all.h"

namespace zepo {

std::string formatCell(double value) {
    char buf[64];
    // NaN fails the magnitude test and is printed by "%lf" as nan; infinities take "%g" (inf).
    if (value != 0.0 && std::fabs(std::log10(std::fabs(value))) >= 5.0)
        std::snprintf(buf, sizeof buf, " %1.2g", value);
    else
        std::snprintf(buf, sizeof buf, "%10.3lf", value);
    std::string s(buf);
    replaceAll(s, "-.", "-0.");
    replaceAll(s, " .", "0.");
    return s;
}

}  // namespace zepo
