#pragma once
// The package search page of the main window: a search of both package managers, the
// favourites and the built-in catalogue by category (one chip each), every package as a
// result card, and the import and export of the favourites. GUI thread only.

#include "core/scanning/search_service.h"
#include "ui/common/tab_button.h"
#include "ui/screens/result_column.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace keelgate {

class ResultCard;
class ThreadRunner;

namespace search_apps_screen {

// The chip of the favourites store and the catalogue's catch-all category.
inline constexpr char kFavoritesKey[] = "Favorites";
inline constexpr char kOthersKey[] = "Others";
// The icon of a category without one of its own.
inline constexpr char kDefaultCategoryIcon[] = "fa5s.th-large";

// The icon name of a category key (kDefaultCategoryIcon for an unknown key).
QString category_icon(const QString& category_key);

// The proposed name of an exported favourites file for the local date today.
QString default_export_file_name();

// The folder the favourites file dialogs open in: the user's Documents folder, or the
// home folder when there is none. Never the process's current folder, which after a
// relaunch with administrator rights is the system folder.
QString favorites_dialog_folder();

}  // namespace search_apps_screen

// One checkable chip of the category grid; a page tab to screen readers.
class CategoryButton : public TabButton {
    Q_OBJECT
public:
    CategoryButton(const QString& category_key, const QString& display_name, QWidget* parent = nullptr);

    // Wide enough for its text in bold (see TabButton), kHeight high (higher only for a
    // font too tall for it).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Pixels: a chip's height with the program's own font (its corners are rounded at half
    // of it).
    static constexpr int kHeight = 32;

    const QString category_key;
};

// The "Name" / "Action" captions above the list of cards.
class ResultColumnHeader : public QWidget {
    Q_OBJECT
public:
    explicit ResultColumnHeader(QWidget* screen, QWidget* parent = nullptr);
};

class SearchAppsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SearchAppsScreen(QWidget* parent = nullptr);

    // For tests and the window's accessibility: the page's parts.
    QLabel* status_label() const { return status_label_; }
    QLineEdit* search_box() const { return search_box_; }
    QPushButton* search_button() const { return search_button_; }
    QPushButton* import_button() const { return import_favorites_button_; }
    QPushButton* export_button() const { return export_favorites_button_; }
    const QHash<QString, CategoryButton*>& category_buttons() const { return category_buttons_; }
    QWidget* column_header() const { return column_header_; }
    // The cards that exist, top to bottom: those of the rows in and near the visible part.
    QList<ResultCard*> result_cards() const;
    // The rows of the list shown, in order (a copy, for tests), and the column that shows them.
    QList<ResultRow> shown_rows() const;
    ResultColumn* result_column() const { return column_; }
    std::optional<QString> active_category() const { return active_category_; }
    bool is_searching() const { return !search_runner_.isNull(); }

    // The chip order: "Favorites", the catalogue categories by display text, "Others".
    QStringList ordered_category_keys() const;
    // The translated display text of a key; any other key as it is.
    static QString category_display_name(const QString& category_key);

    // What the page's controls do (the chips, Return and Search, Import, Export).
    void show_category(const QString& category_key);
    void start_search();
    void import_favorites_from_user();
    void export_favorites_from_user();

private:
    QWidget* build_categories_grid();
    // The favourites in memory changed (one was removed, added or imported, or the file
    // was read): the Favorites list, when shown, is shown anew.
    void on_favorites_changed();
    void on_search_box_context_menu(const QPoint& position);
    void on_search_outcome(const QList<SearchResult>& results, const std::optional<QString>& error);
    void render_search_results(const QList<SearchResult>& results);
    void clear_cards();
    void end_search();

    QPointer<ThreadRunner> search_runner_;
    std::optional<QString> active_category_;
    QLabel* status_label_ = nullptr;
    QLineEdit* search_box_ = nullptr;
    QPushButton* search_button_ = nullptr;
    QPushButton* import_favorites_button_ = nullptr;
    QPushButton* export_favorites_button_ = nullptr;
    QStringList chip_order_;
    QHash<QString, CategoryButton*> category_buttons_;
    QWidget* column_header_ = nullptr;
    QScrollArea* scroll_area_ = nullptr;
    ResultColumn* column_ = nullptr;
};

}  // namespace keelgate
