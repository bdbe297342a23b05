#pragma once
// The pages of the maker's web site that the program links to: the program's own page,
// its release notes and the support (donation) page.

#include "core/web_browser.h"

#include <QString>

namespace keelgate::maker_pages {

inline QString website() { return maker_page_url(QStringLiteral("/keelgate/")); }
inline QString release_notes() { return maker_page_url(QStringLiteral("/keelgate/#release-notes")); }
inline QString support() { return maker_page_url(QStringLiteral("/support/")); }

}  // namespace keelgate::maker_pages
