#pragma once

namespace zepo {

struct AppState;

/// Where the slow measurement types its readings: the editor's own key handlers.
class EditorKeys {
public:
    virtual ~EditorKeys() = default;
    virtual void character(unsigned char ch) = 0;
    virtual void keyDown(int virtualKey) = 0;
    /// Plain characters typed in one go (no Escape, Backspace, Return or blank among them).
    virtual void text(const char* typed) {
        for (const char* c = typed; *c; ++c)
            character(static_cast<unsigned char>(*c));
    }
};

/// The editor window's character and key-down handlers.
class EditorInputKeys : public EditorKeys {
public:
    explicit EditorInputKeys(AppState& app) : m_app(app) {}
    void character(unsigned char ch) override;
    void keyDown(int virtualKey) override;
    void text(const char* typed) override;

private:
    AppState& m_app;
};

constexpr int kMaxReadings = 1000;

/// Command 702 (F1): one reading of the chosen interface every intervalSeconds, typed into the
/// editor, until a key, 1000 readings or an overrun. Returns when the run has ended, with no
/// serial port open.
void runSlowMeasurement(AppState& app, EditorKeys& keys);

}  // namespace zepo
