#pragma once
// The program's own look in widget tests: the icon font that lies beside the built
// program, the style sheet, and the English catalogue (the singular forms of the counted
// texts), as the program sets them up when it starts.
//
//   void initTestCase() {
//       setup_logging(true);
//       QVERIFY(apply_program_look());
//   }
//
// Header only: it needs the widgets library, which only the tests of widgets link.

#include "core/i18n.h"
#include "core/i18n_internal.h"
#include "ui/common/icons.h"
#include "ui/theme.h"

#include <QApplication>
#include <QFileInfo>
#include <QString>

namespace keelgate::testing {

// The icon font file beside the built program.
inline QString program_icon_font_path() {
    return QFileInfo(QStringLiteral(KEELGATE_PROGRAM_PATH)).absolutePath() +
           QStringLiteral("/resources/fonts/fa-solid-900.ttf");
}

// The translation catalogues beside the built program.
inline QString program_translations_dir() {
    return QFileInfo(QStringLiteral(KEELGATE_PROGRAM_PATH)).absolutePath() + QStringLiteral("/resources/translations");
}

// Loads the icon font beside the built program; false when it could not.
inline bool load_program_icon_font() { return load_icon_font(program_icon_font_path()); }

// The icon font loaded, the program's style sheet and palette on the whole application, and
// English switched on from the catalogues beside the built program (which stay the folder that
// later language switches read); false when the font or the catalogue could not be loaded.
inline bool apply_program_look() {
    if (!load_program_icon_font()) return false;
    qApp->setStyleSheet(build_stylesheet());
    QApplication::setPalette(build_palette(QApplication::palette()));
    i18n::set_translations_dir_override(program_translations_dir());
    switch_language(qApp, QStringLiteral("en"));
    return !i18n::loaded_translators().empty();
}

}  // namespace keelgate::testing
