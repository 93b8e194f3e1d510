/*
 * Compares foldFormulaText with a byte-by-byte reference that turns a comma into a point and
 * raises a to z. The output goes to a separate buffer, and all 19 bytes are compared, so a wrongly
 * changed neighbour shows too.
 */
#include <gtest/gtest.h>

#include <string>

#include "formula/formula_fold.h"

namespace zepo {
namespace {

char foldOne(unsigned char c) {
    if (c == ',') return '.';
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return static_cast<char>(c);
}

// Every byte value at every place of an eight-byte word and in the tail.
TEST(FormulaFold, FoldsEveryByteLikeTheSimpleRule) {
    // Places 0 to 10 for c and 8 to 18 for its complement cover the 19 bytes.
    for (int offset = 0; offset < 11; ++offset) {
        SCOPED_TRACE(offset);
        for (int c = 0; c < 256; ++c) {
            std::string in(19, 'q');
            in[offset] = static_cast<char>(c);
            in[offset + 8] = static_cast<char>(255 - c);
            std::string out(in.size(), '?');
            foldFormulaText(in.data(), in.size(), out.data());
            for (std::size_t i = 0; i < in.size(); ++i)
                ASSERT_EQ(out[i], foldOne(static_cast<unsigned char>(in[i])))
                    << "byte " << c << " at " << i;
        }
    }
}

}  // namespace
}  // namespace zepo
