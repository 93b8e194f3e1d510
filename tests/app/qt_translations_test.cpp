/*
 * Opens Qt's colour and file dialogs through QtDesktop with the German translations installed and
 * reads the texts they show. The choose calls block while a dialog is open, so each test first
 * arms a callback that collects the texts and rejects the dialog. The expectations run after the
 * call has returned.
 */
#include "app/qt_translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QTranslator>

#include "app/qt_desktop.h"
#include "support/qt_modal.h"

namespace zepo {
namespace {

// Buttons that show only an icon have no text and are left out.
QStringList buttonTexts(QWidget& dialog) {
    QStringList texts;
    for (auto* b : dialog.findChildren<QAbstractButton*>())
        if (!b->text().isEmpty()) texts << b->text();
    return texts;
}

/// The translations for one test, whatever locale the user has; gone again afterwards, so
/// that the other tests see Qt as it starts.
class GermanQtTexts : public ::testing::Test {
protected:
    void SetUp() override {
        // With an English default locale, German texts can only come from the installation that
        // follows.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(installGermanQtTranslations(*qApp));
    }
    void TearDown() override {
        // This finds the translators only as direct children of the application. findChildren
        // returns a list of its own, so deleting while looping is fine.
        for (auto* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(QLocale::system());
    }
};

TEST_F(GermanQtTexts, TheColourDialogSpeaksGerman) {
    QtDesktop desktop;
    QStringList texts;
    test::whenModalAppears<QColorDialog>([&](QColorDialog& d) {
        texts = buttonTexts(d);
        d.reject();
    });
    Colour colour = rgb(1, 2, 3);
    std::array<Colour, 16> custom{};
    // False is the answer to the rejected dialog.
    EXPECT_FALSE(desktop.chooseColour(colour, custom));
    EXPECT_TRUE(texts.contains("Abbrechen")) << texts.join(", ").toStdString();
    EXPECT_FALSE(texts.contains("Cancel"));
}

TEST_F(GermanQtTexts, TheFileDialogSpeaksGerman) {
    QtDesktop desktop;
    QStringList texts, labels;
    test::whenModalAppears<QFileDialog>([&](QFileDialog& d) {
        texts = buttonTexts(d);
        for (auto* l : d.findChildren<QLabel*>())
            labels << l->text();
        d.reject();
    });
    FileDialogRequest request;
    request.title = "Laden ...";
    EXPECT_FALSE(desktop.chooseFile(request));
    EXPECT_TRUE(texts.contains("Abbrechen")) << texts.join(", ").toStdString();
    // These are Qt's English labels; the ampersand marks the shortcut letter and is part of the
    // text.
    EXPECT_FALSE(labels.contains("Look in:")) << labels.join(", ").toStdString();
    EXPECT_FALSE(labels.contains("File &name:"));
}

}  // namespace
}  // namespace zepo
