#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/canvas.h"
#include "platform/desktop.h"
#include "platform/dialog_procedure.h"
#include "platform/encoded_text.h"
#include "platform/fixed_text.h"
#include "platform/text_encoding.h"
#include "platform/window_host.h"

namespace zepo {
namespace {

// A literal is a view of either kind where one is expected; any other bytes must say which.
static_assert(std::is_convertible_v<const char (&)[6], Cp1252View>);
static_assert(std::is_convertible_v<const char (&)[6], Utf8View>);
static_assert(!std::is_convertible_v<const char*, Cp1252View>);
static_assert(!std::is_convertible_v<std::string, Cp1252View>);
static_assert(!std::is_convertible_v<std::string_view, Cp1252View>);
static_assert(!std::is_convertible_v<std::string, Utf8View>);
static_assert(!std::is_convertible_v<std::string_view, Utf8View>);
// One kind is never the other, whichever way.
static_assert(!std::is_constructible_v<Cp1252View, Utf8View>);
static_assert(!std::is_constructible_v<Utf8View, Cp1252View>);
static_assert(!std::is_convertible_v<Cp1252View, std::string_view>);

// The desktop, the dialogs, the windows and the canvas take the program's texts only.
static_assert(
    std::is_invocable_v<decltype(&Desktop::showMessage), Desktop&, Cp1252View, Cp1252View, int>);
static_assert(
    !std::is_invocable_v<decltype(&Desktop::showMessage), Desktop&, Utf8View, Cp1252View, int>);
static_assert(
    !std::is_invocable_v<decltype(&Desktop::showMessage), Desktop&, std::string, Cp1252View, int>);
static_assert(!std::is_invocable_v<decltype(&PrintJob::startDocument), PrintJob&, Utf8View>);
static_assert(
    !std::is_invocable_v<decltype(&DialogControls::setItemText), DialogControls&, int, Utf8View>);
static_assert(
    !std::is_invocable_v<decltype(&DialogControls::addListItem), DialogControls&, int, Utf8View>);
static_assert(
    !std::is_invocable_v<decltype(&WindowHost::setPlotterCaption), WindowHost&, Utf8View>);
static_assert(!std::is_invocable_v<decltype(&Canvas::textOut), Canvas&, int, int, Utf8View>);
static_assert(!std::is_invocable_v<decltype(&Canvas::textWidth), const Canvas&, Utf8View>);
// Each conversion takes only what it converts from.
static_assert(std::is_invocable_v<decltype(&utf8ToCp1252), Utf8View>);
static_assert(!std::is_invocable_v<decltype(&utf8ToCp1252), Cp1252View>);
static_assert(!std::is_invocable_v<decltype(&cp1252ToUtf8), Utf8View>);
static_assert(!std::is_invocable_v<decltype(&cp1252), Cp1252View>);

TEST(EncodedText, ViewsHoldTheBytesTheyWereGiven) {
    constexpr Cp1252View literal = "ZEPO";
    EXPECT_EQ(literal.bytes(), "ZEPO");
    constexpr Cp1252View cut = "ab\0cd";  // a literal ends at its first NUL, as a C text does
    EXPECT_EQ(cut.size(), 2u);
    constexpr Utf8View umlauts = "Meß";
    EXPECT_EQ(umlauts.size(), 4u);

    char buffer[16] = "12.5";  // what snprintf left, not the buffer's size
    EXPECT_EQ(Cp1252View(buffer).bytes(), "12.5");
    const std::string bytes = cp1252("Größe");
    EXPECT_EQ(Cp1252View(bytes).size(), 5u);
    EXPECT_EQ(cp1252ToUtf8(Cp1252View(bytes)), "Größe");

    const FixedText<8> title("Grad\xB0");
    EXPECT_EQ(title.text().bytes(), "Grad\xB0");
    EXPECT_TRUE(Cp1252View().empty());
}

}  // namespace
}  // namespace zepo
