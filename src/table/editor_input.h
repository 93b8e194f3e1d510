#pragma once

namespace zepo {

struct AppState;

// The editor's keyboard handlers, also called directly by the measurements, which type their
// readings into the editor.

/// A character message (cp1252 byte): digits and formula text go to the input line, Return
/// commits, Backspace and Escape edit.
void editorCharacter(AppState& app, unsigned char ch);
/// A key-down message with a virtual-key code (VK_DOWN, VK_RIGHT, VK_INSERT, ...).
void editorKeyDown(AppState& app, int virtualKey);

}  // namespace zepo
