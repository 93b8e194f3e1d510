#pragma once

// The editor's messages (EWND_PROC) as core handlers: key down, character, scroll bars and the
// mouse. The measurements type their readings into the editor through the first two.

#include <string_view>

#include "model/pending_input.h"

namespace zepo {

struct AppState;

/// A character message (cp1252 byte): the blank sends the table to the plotter; Backspace and
/// Escape edit the input line; Return and Tab do nothing (handled on key-down); any other
/// character is appended, unless the input line already holds 79.
void editorCharacter(AppState& app, unsigned char ch);
/// The characters of text, one message each, with the input line drawn once at the end
/// instead of after each: what a measurement types in one go.
void editorTypedText(AppState& app, std::string_view text);
/// A key-down message with a virtual-key code (VK_DOWN, VK_RIGHT, VK_INSERT, ...); Return
/// commits the input line. Unknown keys are ignored.
void editorKeyDown(AppState& app, int virtualKey);

enum class ScrollBar { Vertical, Horizontal };
/// Line and page actions (Up means left on the horizontal bar) and the dropped thumb.
enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, ThumbPosition };
/// A scroll-bar request; position is the thumb position 0..1000 for ThumbPosition.
void editorScroll(AppState& app, ScrollBar bar, ScrollAction action, int position = 0);

enum class Click { Single, Double };
/// A left button press (or double click) at client coordinates (x, y).
void editorMouse(AppState& app, int x, int y, Click click);

/// A value typed into the input line and not yet committed goes into its cell, as Return
/// would put it there (without moving on).
void commitInputLine(AppState& app);
/// Whether the input line holds typed text that is not in the table yet.
bool inputLinePending(const AppState& app);
/// The input line's typed text and the cell it would go to; empty when nothing is pending.
PendingInput pendingInput(const AppState& app);
/// Columns X and A into the point list, and the plotter forward and repainted (the blank key
/// and "Daten zum &Plotter...").
void sendTableToPlotter(AppState& app);

}  // namespace zepo
