#pragma once

// Template 20, the About box (OVER_PROC): its number and the ids of its controls.

namespace zepo::about_dialog {

constexpr int kTemplate = 20;

enum Control : int {
    kPicture = 700,  ///< the owner-drawn picture, 700 or its variant 701
};

}  // namespace zepo::about_dialog
