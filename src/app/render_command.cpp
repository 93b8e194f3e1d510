/*
 * Checks the file names and the optional size of a render run and words the German messages for
 * its failures. checkRenderArguments tests the number of files, then the size, then the output's
 * extension, and stops at the first fault. The size text goes through parseRenderSize, which
 * splits it, reads both sides and applies the limits.
 */
#include "app/render_command.h"

#include <charconv>

#include "platform/picture_format.h"

namespace zepo {
namespace {

// The loop admits digits only, since from_chars alone would accept a leading minus sign. Six
// digits at most fit an int, so "999999" passes here and is refused later by renderSizeAllowed.
std::optional<int> side(std::string_view digits) {
    if (digits.empty() || digits.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string quoted(std::string_view s) {
    return "»" + std::string(s) + "«";
}

}  // namespace

bool renderSizeAllowed(const RenderSize& size) {
    // Both sides can be in range and the size still too large: 5000x5000 is exactly 25,000,000 and
    // passes, 10000x2501 does not.
    return size.width >= 1 && size.height >= 1 && size.width <= kMaxRenderSide &&
           size.height <= kMaxRenderSide &&
           static_cast<long long>(size.width) * size.height <= kMaxRenderPixels;
}

std::optional<RenderSize> parseRenderSize(std::string_view text) {
    // Splits at the first x, so in "10x20x30" the height text is "20x30", which side() refuses. A
    // missing side leaves an empty text, refused as well.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int> w = side(text.substr(0, x));
    const std::optional<int> h = side(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    const RenderSize size{*w, *h};
    if (!renderSizeAllowed(size)) return std::nullopt;
    return size;
}

RenderArguments checkRenderArguments(const std::vector<std::string>& files,
                                     const std::optional<std::string>& size) {
    RenderArguments result;
    RenderRequest request;
    if (files.size() != 2) {
        result.error = renderUsageMessage();
        return result;
    }
    // Without a size the request keeps the defaults of RenderSize.
    if (size) {
        const std::optional<RenderSize> parsed = parseRenderSize(*size);
        if (!parsed) {
            result.error = badSizeMessage(*size);
            return result;
        }
        request.size = *parsed;
    }
    request.input = files[0];
    request.output = files[1];
    if (!pictureFormatOf(request.output)) {
        result.error = unknownFormatMessage(request.output);
        return result;
    }
    // Reached only after every check has passed, so a result holds either a request or an error
    // text, never both.
    result.request = request;
    return result;
}

std::string renderUsageMessage() {
    return "Aufruf: zepo --render EINGABE AUSGABE [--size BREITExHÖHE]\n"
           "  zeichnet das Diagramm der Datei EINGABE (mit ihrer Einstellungsdatei) als PNG, SVG "
           "oder PDF nach AUSGABE, ohne Bildschirm; voreingestellt sind 1200x800 Pixel.\n";
}

std::string badSizeMessage(std::string_view given) {
    return "zepo: Ungültige Größe " + quoted(given) +
           ": erwartet wird BREITExHÖHE mit je 1 bis 10000 Pixeln, zusammen höchstens 25 "
           "Millionen Pixel.\n";
}

std::string unknownFormatMessage(std::string_view output) {
    return "zepo: Unbekanntes Bildformat " + quoted(output) +
           ": die Ausgabe endet auf .png, .svg oder .pdf.\n";
}

std::string unreadableInputMessage(std::string_view input) {
    return "zepo: Die Datei " + quoted(input) + " kann nicht gelesen werden.\n";
}

std::string noDataMessage(std::string_view input) {
    return "zepo: Keine Daten in " + quoted(input) + ".\n";
}

std::string unwritableOutputMessage(std::string_view output) {
    return "zepo: Die Datei " + quoted(output) + " kann nicht geschrieben werden.\n";
}

std::string outputIsInputMessage(std::string_view output) {
    return "zepo: Die Ausgabe " + quoted(output) +
           " ist die Eingabedatei oder ihre Einstellungsdatei und wird nicht überschrieben.\n";
}

std::string pictureFailedMessage(std::string_view output) {
    return "zepo: Das Bild für " + quoted(output) + " kann nicht erzeugt werden.\n";
}

}  // namespace zepo
