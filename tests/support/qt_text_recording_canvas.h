#pragma once

#include <string>
#include <vector>

#include "platform/qt_canvas.h"
#include "platform/text_encoding.h"

namespace zepo::test {

/// Records the texts a drawing writes, and draws them.
class TextRecordingCanvas : public QtCanvas {
public:
    using QtCanvas::QtCanvas;
    void textOut(int x, int y, Cp1252View text) override {
        if (!text.empty()) texts.push_back(cp1252ToUtf8(text));
        QtCanvas::textOut(x, y, text);
    }
    std::vector<std::string> texts;
};

}  // namespace zepo::test
