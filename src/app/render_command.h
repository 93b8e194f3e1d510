#pragma once

// "zepo --render INPUT OUTPUT [--size WIDTHxHEIGHT]": a data file drawn to a picture file
// without a display. The arguments and their checks; the drawing is in qt_render_command.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zepo {

/// Client-area size of the diagram in pixels.
struct RenderSize {
    int width = 1200;
    int height = 800;
};

/// Limits of a size: each side, and all pixels together (a PNG of the largest takes 100 MB).
constexpr int kMaxRenderSide = 10000;
constexpr long long kMaxRenderPixels = 25'000'000;

/// "WIDTHxHEIGHT" in decimal digits (an 'x' or 'X' between), each side 1 to kMaxRenderSide and
/// the product at most kMaxRenderPixels; nothing otherwise.
std::optional<RenderSize> parseRenderSize(std::string_view text);
bool renderSizeAllowed(const RenderSize& size);

struct RenderRequest {
    std::string input;   ///< the data file, as the command line names it (UTF-8)
    std::string output;  ///< the picture file; its extension chooses PNG, SVG or PDF
    RenderSize size;
};

/// The request, or the German message (UTF-8) of what is wrong with the arguments.
struct RenderArguments {
    std::optional<RenderRequest> request;
    std::string error;
};
/// The request from the file arguments of --render (input and output, as the command line
/// names them) and the value of --size when it was given.
RenderArguments checkRenderArguments(const std::vector<std::string>& files,
                                     const std::optional<std::string>& size);

// The messages of a run that fails (UTF-8, one line each, ending in a line feed).
std::string renderUsageMessage();
std::string badSizeMessage(std::string_view given);
std::string unknownFormatMessage(std::string_view output);
std::string unreadableInputMessage(std::string_view input);
std::string noDataMessage(std::string_view input);
std::string unwritableOutputMessage(std::string_view output);
std::string outputIsInputMessage(std::string_view output);
std::string pictureFailedMessage(std::string_view output);

/// The exit code of a run that failed.
constexpr int kRenderFailed = 2;

}  // namespace zepo
