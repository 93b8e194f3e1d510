#pragma once

// The user's choices for the diagram: texts, frame, markers, line kind, curve, the two axes,
// the six pen colours and the seven fonts. Fields the settings profile stores carry the
// profile's key as their name. Flags are 16-bit, true when non-zero; the dialogs store 0 or 1.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/canvas.h"
#include "platform/fixed_text.h"

namespace zepo {

/// One axis (profile sections "XOPT" and "YOPT"; the keys carry the axis letter in front, the
/// manual limits are "Uxmn", "Uxmx", "Uxein" and "Uymn", "Uymx", "Uyein").
struct AxisOptions {
    int16_t log = 0;      ///< decimal-logarithmic scale
    int16_t value = 1;    ///< values at the divisions
    int16_t major = 1;    ///< ticks at the major divisions
    int16_t minor = 1;    ///< ticks at the minor divisions
    int16_t majgrid = 1;  ///< grid lines at the major divisions
    int16_t mingrid = 0;  ///< grid lines at the minor divisions
    int16_t n = 1;        ///< no error bars
    int16_t a = 0;        ///< absolute error `abs`
    int16_t r = 0;        ///< relative error `rel` percent
    FixedText<10> abs{""};
    FixedText<10> rel{"5"};
    int16_t autoScale = 1;  ///< profile key "auto" (a keyword in C++); 0 means manual
    double umn = 0.0;       ///< manual lower limit
    double umx = 100.0;     ///< manual upper limit
    double uein = 10.0;     ///< manual major step, always > 0
};

/// Pen colours, COLORREF 0x00BBGGRR (profile section "FARBEN").
struct DiagramColours {
    Colour Rahmen = 0;    ///< frame of the plot area
    Colour Xachse = 0;    ///< X ticks and grid
    Colour Yachse = 0;    ///< Y ticks and grid
    Colour Punkte = 0;    ///< markers and error bars
    Colour Verbinde = 0;  ///< the line through the points
    Colour Funktion = 0;  ///< regression and function curves, and the columns B to F
};

// CHOOSEFONT flags and font type kept for the profile.
constexpr uint32_t CF_SCREENFONTS = 0x00000001;
constexpr uint32_t CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr uint32_t CF_EFFECTS = 0x00000100;
constexpr uint32_t CF_FORCEFONTEXIST = 0x00010000;
constexpr uint16_t SCREEN_FONTTYPE = 0x2000;

/// One text font: the font dialog's record with its own LOGFONT.
struct FontChoice {
    uint32_t lStructSize = 46;
    uint16_t hDC = 0;
    LogFont logFont = startupLogFont();  ///< lpLogFont points here
    int16_t iPointSize = 160;            ///< tenths of a point
    uint32_t Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_FORCEFONTEXIST;
    Colour rgbColors = 0;  ///< text colour
    uint32_t lCustData = 0;
    int16_t nFontType = SCREEN_FONTTYPE;
    int16_t nSizeMin = 0;
    int16_t nSizeMax = 0;

    /// Every field 0, face "Courier New".
    static LogFont startupLogFont() {
        LogFont f{};
        f.lfWeight = 0;
        const char face[] = "Courier New";
        for (unsigned i = 0; i < sizeof face; ++i)
            f.lfFaceName[i] = face[i];
        return f;
    }
};

/// The seven diagram fonts (profile section "FONT").
struct DiagramFonts {
    FontChoice Titel;   ///< title and "Skalierung nicht möglich"
    FontChoice Xachse;  ///< X caption
    FontChoice Xnum;    ///< X division values
    FontChoice Yachse;  ///< Y caption, rotated
    FontChoice Ynum;    ///< Y division values
    FontChoice Formel;  ///< caption of the regression or function curve
    FontChoice Notiz;   ///< note, rotated
};

/// The diagram record (profile section "GRAF"), with the axes, colours and fonts beside it.
struct DiagramSettings {
    FixedText<80> Titel{
        "Die \xDC"
        "berschrift"};  // cp1252 "Die Überschrift"
    FixedText<128> Notiz{"Notiz"};
    FixedText<80> Xachse{"Die X-Achse"};
    FixedText<80> Yachse{"Die Y-Achse"};
    int16_t Rahmen = 1;
    int16_t Punkte = 1;
    int16_t Punkt = 0;
    int16_t Kreis = 0;
    int16_t Raute = 1;
    int16_t Kreuz = 0;
    int16_t Kurve = 1;
    int16_t Linear = 1;    ///< "&Direkt"
    int16_t Exakt = 0;     ///< "Fast &Spline"
    int16_t Gemittel = 0;  ///< "Fast &Bezier"
    int16_t Regress = 0;
    int16_t Rlin = 0;
    int16_t Rpot = 0;
    int16_t Rexp = 0;
    int16_t Rlog = 0;
    int16_t Rfunk = 0;
    double Radius = 1.0;  ///< marker radius in mm on the output device, always > 0

    AxisOptions xAxis;
    AxisOptions yAxis;
    DiagramColours colours;
    DiagramFonts fonts;
    /// The colour dialog's 16 custom colours: kept for the run, never saved. The VGA colours,
    /// each bright one before its dark one.
    std::array<Colour, 16> customColours{0xFFFFFF, 0x000000, 0xC0C0C0, 0x808080, 0x0000FF, 0x000080,
                                         0x00FFFF, 0x008080, 0x00FF00, 0x008000, 0xFFFF00, 0x808000,
                                         0xFF0000, 0x800000, 0xFF00FF, 0x800080};
};

/// The captions that measured data brings along (cp1252).
void setAxisCaptions(DiagramSettings& settings, std::string_view x, std::string_view y);
/// A manual axis from low to high with major steps of step, as a recorder's volts need.
void setManualRange(AxisOptions& axis, double low, double high, double step);

}  // namespace zepo
