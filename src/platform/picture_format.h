#pragma once

// The picture files the diagram is saved as, chosen by the file name's extension.

#include <optional>
#include <string_view>

namespace zepo {

enum class PictureFormat { Png, Svg, Pdf };

/// The format of a name ending in ".png", ".svg" or ".pdf" (any case); nothing otherwise.
inline std::optional<PictureFormat> pictureFormatOf(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find_first_of("/\\", dot) != std::string_view::npos)
        return std::nullopt;
    const std::string_view ext = path.substr(dot + 1);
    auto is = [ext](std::string_view lower) {
        if (ext.size() != lower.size()) return false;
        for (std::size_t i = 0; i < ext.size(); ++i) {
            const char c = ext[i] >= 'A' && ext[i] <= 'Z' ? char(ext[i] - 'A' + 'a') : ext[i];
            if (c != lower[i]) return false;
        }
        return true;
    };
    if (is("png")) return PictureFormat::Png;
    if (is("svg")) return PictureFormat::Svg;
    if (is("pdf")) return PictureFormat::Pdf;
    return std::nullopt;
}

}  // namespace zepo
