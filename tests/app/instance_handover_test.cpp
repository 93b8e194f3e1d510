/*
 * Checks the byte format in which a later start passes its display and file to the running
 * program: round trips, incomplete input and refused input.
 */
#include "app/instance_handover.h"

#include <gtest/gtest.h>

#include <string>

namespace zepo {
namespace {

TEST(HandoverRequest, ReadsBackWhatIsEncodedAndWaitsForEveryBeginningOfIt) {
    // The third file holds a newline, a colon and a zero byte. The explicit length 17 keeps what
    // follows the zero byte, where a plain literal would end.
    const HandoverRequest cases[] = {
        {"xcb|:0", ""},
        {"xcb|:0", "/home/schule/MESSUNG.TXT"},
        {"", std::string("/tmp/a\nb:c\0d\xe4.tab", 17)},  // any byte a path may hold
        {std::string(kHandoverMaxDisplay, 'd'), std::string(kHandoverMaxFile, 'f')},
    };
    for (const HandoverRequest& c : cases) {
        const std::string bytes = encodeHandoverRequest(c);
        HandoverRequest read;
        ASSERT_EQ(parseHandoverRequest(bytes, read), HandoverParse::Complete) << c.file;
        EXPECT_EQ(read.display, c.display);
        EXPECT_EQ(read.file, c.file);
        // Each shorter beginning, the empty one included, must ask for more bytes rather than be
        // refused.
        for (size_t n = 0; n < bytes.size(); ++n) {
            HandoverRequest part;
            ASSERT_EQ(parseHandoverRequest(bytes.substr(0, n), part), HandoverParse::NeedMore) << n;
        }
    }
}

TEST(HandoverRequest, RefusesWhatIsNoRequestOfOurs) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another program", "GET / HTTP/1.0\r\n\r\n"},
        {"another version", "ZEPO 2\n0:0:"},
        {"no length", "ZEPO 1\n:0:"},
        {"a sign", "ZEPO 1\n-1:x0:"},
        {"leading zero", "ZEPO 1\n01:x0:"},
        {"display too long", "ZEPO 1\n257:"},
        {"file too long", "ZEPO 1\n0:16385:"},
        {"length overflow", "ZEPO 1\n0:999999999999999999999:"},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that a refused request leaves the caller's file as it was.
        HandoverRequest read{"kept", "kept"};
        EXPECT_EQ(parseHandoverRequest(c.bytes, read), HandoverParse::Invalid) << c.what;
        EXPECT_EQ(read.file, "kept") << c.what;
    }
}

}  // namespace
}  // namespace zepo
