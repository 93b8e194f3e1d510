#pragma once

#include <cassert>

namespace zepo {

/// The 26 formula variables A to Z. They start at 0.0 and keep their values for the whole run;
/// the program itself writes only X and Y.
struct FormulaVariables {
    double letters[26] = {};

    /// The variable of an upper-case letter 'A'..'Z'.
    double& operator[](char letter) {
        assert(letter >= 'A' && letter <= 'Z' && "formula variables are named A to Z");
        return letters[letter - 'A'];
    }
    double operator[](char letter) const {
        assert(letter >= 'A' && letter <= 'Z' && "formula variables are named A to Z");
        return letters[letter - 'A'];
    }
};

}  // namespace zepo
