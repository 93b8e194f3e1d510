#include "platform/control_labels.h"

#include <algorithm>

namespace zepo {
namespace {

struct Box {
    int left, top, right, bottom;
};

Box boxOf(const ControlTemplate& c) {
    return {c.x, c.y, c.x + c.width, c.y + c.height};
}

bool contains(const Box& outer, const Box& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

int area(const Box& b) {
    return (b.right - b.left) * (b.bottom - b.top);
}

/// Whether a and b stand on one line: they share at least half the smaller height.
bool sameRow(const Box& a, const Box& b) {
    const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    const int smaller = std::min(a.bottom - a.top, b.bottom - b.top);
    return shared > 0 && 2 * shared >= smaller;
}

bool overlapsColumns(const Box& a, const Box& b) {
    return std::min(a.right, b.right) > std::max(a.left, b.left);
}

bool isStaticText(ControlKind k) {
    return k == ControlKind::Text || k == ControlKind::CenteredText || k == ControlKind::RightText;
}

bool isButton(ControlKind k) {
    return k == ControlKind::PushButton || k == ControlKind::DefPushButton ||
           k == ControlKind::RadioButton || k == ControlKind::CheckBox;
}

/// Controls a user reaches with the keyboard; they and the drawn areas get names.
bool isFocusable(ControlKind k) {
    return isButton(k) || k == ControlKind::Edit || k == ControlKind::ListBox ||
           k == ControlKind::ComboBox || k == ControlKind::ScrollBar;
}

std::string withoutColon(std::string s) {
    while (!s.empty() && (s.back() == ':' || s.back() == ' '))
        s.pop_back();
    return s;
}

class Labeller {
public:
    explicit Labeller(const DialogTemplate& t)
        : m_controls(t.controls), m_caption(readableText(t.caption)) {
        for (const ControlTemplate& c : m_controls)
            m_texts.push_back(readableText(c.text));
    }

    ControlLabel label(int i) const {
        const ControlTemplate& c = m_controls[i];
        ControlLabel result;
        const bool drawn = c.kind == ControlKind::OwnerDrawButton || c.kind == ControlKind::Custom;
        if (!isFocusable(c.kind) && !drawn) return result;
        result.group = withoutColon(groupCaption(i));
        // Where nothing on the dialog tells the control (a field without label, a plot the
        // procedure gives the focus): its group, else the dialog itself.
        const std::string place = !result.group.empty() ? result.group : m_caption;
        if (c.name) {
            result.name = c.name;
        } else if (drawn) {
            result.name = place;
        } else if (isButton(c.kind) && !m_texts[i].empty()) {
            if (nameIsShared(i)) result.name = qualified(i);
        } else if (int label = fieldLabel(i); label >= 0) {
            result.name = m_texts[label];
            if (isStaticText(m_controls[label].kind)) result.labelIndex = label;
        } else {
            result.name = place;
        }
        if (withoutColon(result.name) == result.group) result.group.clear();
        return result;
    }

private:
    int count() const { return int(m_controls.size()); }

    /// The smallest group box around control i, or -1.
    int container(int i) const {
        const Box inner = boxOf(m_controls[i]);
        int best = -1;
        for (int j = 0; j < count(); ++j) {
            if (j == i || m_controls[j].kind != ControlKind::GroupBox) continue;
            const Box outer = boxOf(m_controls[j]);
            if (contains(outer, inner) && (best < 0 || area(outer) < area(boxOf(m_controls[best]))))
                best = j;
        }
        return best;
    }

    /// A static text standing right on top of box, as a panel's heading does.
    int headingAbove(const Box& box) const {
        for (int j = 0; j < count(); ++j) {
            const Box b = boxOf(m_controls[j]);
            if (isStaticText(m_controls[j].kind) && !m_texts[j].empty() && b.bottom <= box.top &&
                b.bottom >= box.top - 3 && overlapsColumns(b, box))
                return j;
        }
        return -1;
    }

    std::string groupCaption(int i) const {
        if (int g = container(i); g >= 0 && !m_texts[g].empty()) return m_texts[g];
        // A sunken panel with a heading over it.
        const Box inner = boxOf(m_controls[i]);
        int panel = -1;
        for (int j = 0; j < count(); ++j) {
            const Box outer = boxOf(m_controls[j]);
            if (m_controls[j].kind == ControlKind::Shade && contains(outer, inner) &&
                (panel < 0 || area(outer) < area(boxOf(m_controls[panel]))))
                panel = j;
        }
        if (panel >= 0)
            if (int h = headingAbove(boxOf(m_controls[panel])); h >= 0) return m_texts[h];
        // The heading in front of the run of controls that i belongs to.
        int first = i;
        while (first > 0 && !(m_controls[first].style & kGroup))
            --first;
        int before = first - 1;
        while (before >= 0 && m_controls[before].kind == ControlKind::Shade)
            --before;
        const ControlKind runKind = m_controls[first].kind;
        if (runKind != ControlKind::RadioButton && runKind != ControlKind::CheckBox) return {};
        if (before >= 0 && isStaticText(m_controls[before].kind) && !m_texts[before].empty() &&
            boxOf(m_controls[before]).bottom <= boxOf(m_controls[first]).top)
            return m_texts[before];
        return {};
    }

    bool nameIsShared(int i) const {
        for (int j = 0; j < count(); ++j)
            if (j != i && isFocusable(m_controls[j].kind) && m_texts[j] == m_texts[i]) return true;
        return false;
    }

    /// A button whose text another one has too, told apart by the text on its line: the one
    /// right beside it, or else the one at the line's start; empty if the line has none.
    std::string qualified(int i) const {
        const Box own = boxOf(m_controls[i]);
        const int group = container(i);
        int beside = -1;
        int start = -1;
        for (int j = 0; j < count(); ++j) {
            const Box b = boxOf(m_controls[j]);
            if (!isStaticText(m_controls[j].kind) || m_texts[j].empty() || container(j) != group ||
                !sameRow(own, b))
                continue;
            if (b.left >= own.right - 2 && b.left <= own.right + 8) beside = j;
            if (b.right <= own.left && (start < 0 || b.left < boxOf(m_controls[start]).left))
                start = j;
        }
        const int by = beside >= 0 ? beside : start;
        return by >= 0 ? m_texts[i] + " " + withoutColon(m_texts[by]) : std::string();
    }

    /// The control whose text labels field i: the nearest in front of it on its line, else
    /// the static text just above it; -1 if none.
    int fieldLabel(int i) const {
        const Box own = boxOf(m_controls[i]);
        const int group = container(i);
        int left = -1;
        int above = -1;
        for (int j = 0; j < count(); ++j) {
            if (j == i || m_texts[j].empty() || container(j) != group) continue;
            // A field may stand beside the button it belongs to; a button is no label of another.
            const ControlKind k = m_controls[j].kind;
            const bool byButton = (k == ControlKind::RadioButton || k == ControlKind::CheckBox) &&
                                  !isButton(m_controls[i].kind);
            if (!isStaticText(k) && !byButton) continue;
            const Box b = boxOf(m_controls[j]);
            if (sameRow(own, b) && b.right <= own.left + 4 && b.right >= own.left - 40 &&
                (left < 0 || b.right > boxOf(m_controls[left]).right))
                left = j;
            if (isStaticText(k) && b.bottom <= own.top + 2 && b.bottom >= own.top - 12 &&
                overlapsColumns(b, own) &&
                (above < 0 || b.bottom > boxOf(m_controls[above]).bottom))
                above = j;
        }
        return left >= 0 ? left : above;
    }

    std::span<const ControlTemplate> m_controls;
    std::string m_caption;
    std::vector<std::string> m_texts;
};

}  // namespace

std::string readableText(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        if (*p == '&' && p[1] != '\0') ++p;  // "&&" is one '&', "&x" is x
        out += *p;
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::vector<ControlLabel> controlLabels(const DialogTemplate& t) {
    const Labeller labeller(t);
    std::vector<ControlLabel> labels;
    for (int i = 0; i < int(t.controls.size()); ++i)
        labels.push_back(labeller.label(i));
    return labels;
}

}  // namespace zepo
