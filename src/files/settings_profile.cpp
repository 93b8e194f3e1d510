/*
 * Carries the diagram settings, axes, colours, fonts and formula texts between AppState and the
 * keys of a profile. visitProfileKeys is the one list of keys: it hands section, key, default text
 * and field to a visitor, where the field's type picks the conversion. Reader turns text into
 * fields and Writer turns fields into text, so both directions share the same names and order.
 * readProfile and writeProfile locate the file through companionProfilePath, and writing parses
 * the old file first so that entries outside the list survive.
 */
#include "files/settings_profile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include "files/atomic_write.h"
#include "files/decimal_number.h"
#include "files/native_path.h"
#include "files/private_profile.h"
#include "state/app_state.h"

namespace zepo {
namespace {

// [SECTION] The keys, in the order a fresh profile holds them, with their defaults.

constexpr const char* kFontDefault = "Courier New,160,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

// Both axes share this list. A key is tied to its field by index alone, so the fifteen names
// passed in must stand in exactly this order.
template <class App, class Visit>
void visitAxis(App& axis, const char* section, const char (&keys)[15][10], Visit&& v) {
    v(section, keys[0], "0", axis.log);
    v(section, keys[1], "1", axis.value);
    v(section, keys[2], "1", axis.minor);
    v(section, keys[3], "1", axis.major);
    v(section, keys[4], "0", axis.mingrid);
    v(section, keys[5], "1", axis.majgrid);
    v(section, keys[6], "1", axis.autoScale);
    v(section, keys[7], "1", axis.n);
    v(section, keys[8], "0", axis.a);
    v(section, keys[9], "0", axis.r);
    v(section, keys[10], "1", axis.abs);
    v(section, keys[11], "5", axis.rel);
    v.real(section, keys[12], "0", axis.umn);
    v.real(section, keys[13], "100", axis.umx);
    v.real(section, keys[14], "10", axis.uein);
}

constexpr char kXKeys[15][10] = {"Xlog",     "Xvalue", "Xminor", "Xmajor", "Xmingrid",
                                 "Xmajgrid", "Xauto",  "Xn",     "Xa",     "Xr",
                                 "Xabs",     "Xrel",   "Uxmn",   "Uxmx",   "Uxein"};
// The counterpart of kXKeys, index for index: entry 14 is Uxein there and Uyein here, and both go
// to the uein of their axis.
constexpr char kYKeys[15][10] = {"Ylog",     "Yvalue", "Yminor", "Ymajor", "Ymingrid",
                                 "Ymajgrid", "Yauto",  "Yn",     "Ya",     "Yr",
                                 "Yabs",     "Yrel",   "Uymn",   "Uymx",   "Uyein"};

/// Calls v(section, key, default text, field) for every key, and v.real(...) for the reals.
/// App is AppState or const AppState.
template <class App, class Visit>
void visitProfileKeys(App& app, Visit&& v) {
    // auto& takes over the constness of App, so the same template gives Reader fields it can
    // assign and Writer fields it can only read.
    auto& d = app.diagram;
    v("GRAF", "Titel", "Titel", d.Titel);
    v("GRAF", "Xachse", "X-Achse", d.Xachse);
    v("GRAF", "Yachse", "Spalte A", d.Yachse);
    v("GRAF", "Notiz", "ZEPO", d.Notiz);
    v("GRAF", "Rahmen", "1", d.Rahmen);
    v("GRAF", "Punkte", "1", d.Punkte);
    v("GRAF", "Punkt", "0", d.Punkt);
    v("GRAF", "Kreis", "0", d.Kreis);
    v("GRAF", "Raute", "1", d.Raute);
    v("GRAF", "Kreuz", "0", d.Kreuz);
    v("GRAF", "Kurve", "1", d.Kurve);
    v("GRAF", "Linear", "1", d.Linear);
    v("GRAF", "Exakt", "0", d.Exakt);
    v("GRAF", "Gemittel", "0", d.Gemittel);
    v("GRAF", "Regress", "0", d.Regress);
    v("GRAF", "Rlin", "0", d.Rlin);
    v("GRAF", "Rlog", "0", d.Rlog);
    v("GRAF", "Rexp", "0", d.Rexp);
    v("GRAF", "Rpot", "0", d.Rpot);
    v("GRAF", "Rfunk", "0", d.Rfunk);
    v.real("GRAF", "Radius", "1.00", d.Radius);
    visitAxis(d.xAxis, "XOPT", kXKeys, v);
    visitAxis(d.yAxis, "YOPT", kYKeys, v);
    auto& f = app.formulaTexts;
    v("XYCALC", "Formel", "Y=X*Y", f.xyCalcFormula);
    v("XCALC", "Formel", "X*X", f.xCalcFormula);
    v("YCALC", "Formel", "Y+1", f.yCalcFormula);
    v("FUNKTION", "Formel", "(9,81/2)*x^2", f.functionFormula);
    v("RECHNER", "Formel", "e/me", f.calculatorExpression);
    v("RECHNER", "Variable", "Pi", f.calculatorVariable);
    auto& c = d.colours;
    v("FARBEN", "Rahmen", "0", c.Rahmen);
    v("FARBEN", "Xachse", "0", c.Xachse);
    v("FARBEN", "Yachse", "0", c.Yachse);
    v("FARBEN", "Punkte", "0", c.Punkte);
    v("FARBEN", "Verbinde", "0", c.Verbinde);
    v("FARBEN", "Funktion", "0", c.Funktion);
    auto& fonts = d.fonts;
    v("FONT", "Titel", kFontDefault, fonts.Titel);
    v("FONT", "Xachse", kFontDefault, fonts.Xachse);
    v("FONT", "Yachse", kFontDefault, fonts.Yachse);
    v("FONT", "Xnum", kFontDefault, fonts.Xnum);
    v("FONT", "Ynum", kFontDefault, fonts.Ynum);
    v("FONT", "Formel", kFontDefault, fonts.Formel);
    v("FONT", "Notiz", kFontDefault, fonts.Notiz);
}

// [SECTION] Reading.

template <class T>
T clampTo(int32_t v) {
    // Out-of-range numbers stop at the limit instead of wrapping: 70000 becomes 32767 as int16_t,
    // and -1 becomes 0 as uint8_t.
    return static_cast<T>(
        std::clamp<int32_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

/// Reads a font line: the face name up to the first comma (cut to 31 characters), then the
/// fifteen numbers in order, as far as they convert; the face name is copied last.
void readFontLine(std::string_view line, FontChoice& font) {
    const std::size_t comma = line.find(',');
    // A line without a comma is a face name alone: the numbers and the colour keep their present
    // values, and substr(0, npos) further down takes the whole line.
    if (comma != std::string_view::npos) {
        LogFont& lf = font.logFont;
        std::size_t pos = comma + 1;
        bool first = true;
        // Like "%d,%d,...": each number follows its comma directly, blanks before it are skipped.
        auto next = [&](int32_t& value) {
            // pos already stands behind the comma after the face name, so the first call reads its
            // number directly. In "Courier New,160,0" it reads 160 and stops at the next comma,
            // which the second call then requires and steps over.
            if (!first) {
                if (pos >= line.size() || line[pos] != ',') return false;
                ++pos;
            }
            first = false;
            return scanInteger(line, pos, value);
        };
        // These two arrays fix the order of the first fourteen numbers in the line, six of them
        // 16-bit and eight of them bytes. Writer's font format must list the same fields in the
        // same order.
        int16_t* const shorts[] = {&font.iPointSize, &lf.lfHeight,      &lf.lfWidth,
                                   &lf.lfEscapement, &lf.lfOrientation, &lf.lfWeight};
        uint8_t* const bytes[] = {&lf.lfItalic,  &lf.lfUnderline,     &lf.lfStrikeOut,
                                  &lf.lfCharSet, &lf.lfOutPrecision,  &lf.lfClipPrecision,
                                  &lf.lfQuality, &lf.lfPitchAndFamily};
        bool ok = true;
        int32_t n = 0;
        for (int16_t* s : shorts) {
            // The first number that does not convert ends both loops through ok. Fields before it
            // have their new values by then, while those from it onward keep the old ones.
            if (!(ok = next(n))) break;
            *s = clampTo<int16_t>(n);
        }
        for (uint8_t* b : bytes) {
            if (!ok || !(ok = next(n))) break;
            *b = clampTo<uint8_t>(n);
        }
        // The fifteenth number is the colour, the only one in hexadecimal. It is tried only when
        // all fourteen before it converted, as otherwise pos does not stand at its comma.
        if (ok && pos < line.size() && line[pos] == ',') {
            ++pos;
            uint32_t colour = 0;
            if (scanHex(line, pos, colour)) font.rgbColors = colour;
        }
    }
    const FixedText<32> face(line.substr(0, comma));
    // The whole buffer is copied rather than just the used length, so the terminating NUL goes
    // along.
    std::copy(std::begin(face.data), std::end(face.data), font.logFont.lfFaceName);
}

struct Reader {
    // Only referred to, so the profile must outlive the visit. Default texts go through the same
    // conversion as stored ones, which means a default has to be written in the notation of its
    // field's type.
    const PrivateProfile& profile;

    /// The key's text as a buffer of N bytes receives it, or the default.
    template <std::size_t N>
    FixedText<N> text(const char* section, const char* key, const char* fallback) const {
        const std::optional<std::string_view> v = profile.find(section, key);
        return FixedText<N>(v ? *v : std::string_view(fallback));
    }

    template <std::size_t N>
    void operator()(const char* section, const char* key, const char* fallback,
                    FixedText<N>& field) const {
        field = text<N>(section, key, fallback).view();
    }
    void operator()(const char* section, const char* key, const char* fallback,
                    int16_t& field) const {
        // A missing key gives the default, a value that is not a number 0.
        const std::optional<std::string_view> v = profile.find(section, key);
        std::size_t pos = 0;
        int32_t n = 0;
        if (!scanInteger(v ? *v : std::string_view(fallback), pos, n)) n = 0;
        field = clampTo<int16_t>(n);
    }
    void operator()(const char* section, const char* key, const char* fallback,
                    Colour& field) const {
        const FixedText<80> t = text<80>(section, key, fallback);
        std::size_t pos = 0;
        uint32_t c = 0;
        // Text that scanHex rejects leaves the colour as it was, unlike the integers above, which
        // become 0.
        if (scanHex(t.view(), pos, c)) field = c;
    }
    void operator()(const char* section, const char* key, const char* fallback,
                    FontChoice& field) const {
        readFontLine(text<256>(section, key, fallback).view(), field);
    }
    /// A value that does not start with a number leaves the setting as it was.
    void real(const char* section, const char* key, const char* fallback, double& field) const {
        const FixedText<80> t = text<80>(section, key, fallback);
        std::size_t pos = 0;
        double v = 0;
        if (scanDecimal(t.view(), pos, v)) field = v;
    }
};

// [SECTION] Writing.

struct Writer {
    PrivateProfile& profile;

    // The third parameter, the default text, has no name in any of Writer's functions because it
    // is not used: a field is written even when it equals its default.
    template <std::size_t N>
    void operator()(const char* section, const char* key, const char*,
                    const FixedText<N>& field) const {
        profile.set(section, key, field.view());
    }
    void operator()(const char* section, const char* key, const char*, int16_t field) const {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%d", int(field));
        profile.set(section, key, buffer);
    }
    void operator()(const char* section, const char* key, const char*, Colour field) const {
        char buffer[16];
        // Eight digits with leading zeros, so 255 is written as 000000FF. The cast matches the l
        // in the format whatever integer type Colour is.
        std::snprintf(buffer, sizeof buffer, "%08lX", static_cast<unsigned long>(field));
        profile.set(section, key, buffer);
    }
    void operator()(const char* section, const char* key, const char*, const FontChoice& f) const {
        const LogFont& lf = f.logFont;
        // strnlen keeps the read within 31 characters even if the face name has no NUL there, and
        // 31 characters plus a NUL fill the FixedText exactly.
        FixedText<32> face(std::string_view(lf.lfFaceName, strnlen(lf.lfFaceName, 31)));
        // Room for the longest line: 31 characters of face name, six 16-bit numbers of up to 6
        // characters and eight bytes of up to 3, each with its comma (42 + 32), then a comma and
        // eight hex digits make 114, plus the NUL. A new field in the format has to be counted in
        // here.
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%08lX",
                      face.c_str(), f.iPointSize, lf.lfHeight, lf.lfWidth, lf.lfEscapement,
                      lf.lfOrientation, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut,
                      lf.lfCharSet, lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,
                      lf.lfPitchAndFamily, static_cast<unsigned long>(f.rgbColors));
        profile.set(section, key, buffer);
    }
    void real(const char* section, const char* key, const char*, double field) const {
        char buffer[64];
        // This format keeps six significant digits: 0.1234567 is stored as 0.123457, and that
        // rounded value is what a later read returns.
        std::snprintf(buffer, sizeof buffer, "%lg", field);
        profile.set(section, key, buffer);
    }
};

/// Whether a file-name extension in the file system's own characters is "ZEP" in any case.
template <class Char>
bool isZepExtension(std::basic_string_view<Char> extension) {
    if (extension.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        const Char c = extension[i];
        // Folding a to z by hand is enough for these three letters and works for any character
        // type, without a locale.
        const Char upper = c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
        if (upper != static_cast<Char>("ZEP"[i])) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path companionProfilePath(const std::filesystem::path& dataPath) {
    using View = std::basic_string_view<std::filesystem::path::value_type>;
    if (dataPath.empty()) return {};
    const View full = dataPath.native();
    const std::filesystem::path titlePath = fileTitleOf(dataPath);
    const View title = titlePath.native();
    // The title is the tail of the full path, so the difference in length is where it starts.
    // Searching for the dot in the title alone keeps dots in folder names out of it:
    // "data.v2/values" gives "data.v2/values.ZEP".
    const std::size_t titleStart = full.size() - title.size();
    const std::size_t dot = title.rfind('.');
    // A name that ends in its dot counts as having an extension, an empty one: "DATEN." gives
    // "DATEN.ZEP".
    const bool ownExtension =
        dot != View::npos && dot > 0 && !isZepExtension(title.substr(dot + 1));
    // The cut keeps the dot itself, which is why "ZEP" is added without one in this case and
    // ".ZEP" in the other.
    std::filesystem::path profile =
        ownExtension ? std::filesystem::path(full.substr(0, titleStart + dot + 1)) : dataPath;
    profile += ownExtension ? "ZEP" : ".ZEP";
    return profile;
}

void applyProfile(AppState& app, const PrivateProfile& profile) {
    visitProfileKeys(app, Reader{profile});
    DiagramSettings& d = app.diagram;
    // Written as a negation so that a NaN, for which every comparison is false, is replaced as
    // well. The same holds for uein below.
    if (!(d.Radius > 0)) d.Radius = 1.0;
    // The axis divisions step by uein; a step of 0 or less could never reach the end.
    for (AxisOptions* axis : {&d.xAxis, &d.yAxis})
        if (!(axis->uein > 0)) axis->uein = 1.0;
}

ReadFailure readProfile(AppState& app, const std::filesystem::path& dataPath) {
    const std::filesystem::path name = companionProfilePath(dataPath);
    FileBytes read;
    if (!name.empty()) read = readWholeFile(name);
    applyProfile(app, PrivateProfile::parse(read.bytes));
    // A data file without a profile is an ordinary case, so Missing is not passed on as a failure.
    return read.failure == ReadFailure::Missing ? ReadFailure::None : read.failure;
}

void storeProfile(const AppState& app, PrivateProfile& profile) {
    visitProfileKeys(app, Writer{profile});
}

ProfileWriteResult writeProfile(AppState& app, const std::filesystem::path& dataPath) {
    const std::filesystem::path name = companionProfilePath(dataPath);
    if (name.empty()) return ProfileWriteResult::Failed;
    const FileBytes old = readWholeFile(name);
    // Missing may go on, as there is nothing to keep. After any other failure the file's other
    // entries are unknown, and writing would lose them.
    if (old.failure != ReadFailure::None && old.failure != ReadFailure::Missing)
        return ProfileWriteResult::OldOneUnreadable;
    PrivateProfile profile = PrivateProfile::parse(old.bytes);
    storeProfile(app, profile);
    return writeFileAtomically(name, profile.serialize()) ? ProfileWriteResult::Written
                                                          : ProfileWriteResult::Failed;
}

}  // namespace zepo
