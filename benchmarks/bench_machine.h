/*
 * Builds synthetic registry input in two steps. make_products draws vendors, words and version
 * numbers from a generator with a fixed seed; make_reg_export turns that list into the bytes of an
 * export file, taking products in turn and starting over when more entries than products are asked
 * for. The view, the kind of installer and the optional values of an entry follow from its index,
 * with no further random draws. The small helpers write strings in the two forms the file needs,
 * quoted text and hexadecimal bytes.
 */
#pragma once
// The applications of an imaginary machine and the `reg export` file of their uninstall
// entries, shared by the benchmarks that read a large registry.

#include "bench_random.h"
#include "core/scanning/merge_engine.h"
#include "platform/reg_value.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <string_view>
#include <vector>

namespace keelgate::bench {

// Some names contain a space, which the code building identifiers has to remove. The length of
// either list is the modulus of a draw, so adding a name changes the generated products.
inline const QStringList kVendors{"Contoso", "Fabrikam", "Northwind", "Adatum", "Tailspin", "Woodgrove", "Litware",
                                  "Proseware", "Wingtip", "Lucerne", "Margie", "Humongous", "Trey", "Fourth Coffee",
                                  "Alpine Ski", "Coho", "Datum", "Graphic Design", "Wide World", "Blue Yonder"};
inline const QStringList kWords{"Photo", "Studio", "Media", "Player", "Editor", "Backup", "Sync", "Notes", "Viewer",
                                "Runtime", "Desktop", "Cloud", "Office", "Reader", "Terminal", "Mail", "Chat",
                                "Toolkit", "Manager", "Capture", "Audio", "Video", "Code", "Remote", "Drive"};

struct Product {
    QString name;
    QString vendor;
    QString version;
    QString id;       // WinGet-style identifier
    QString choco_id; // the signature, as Chocolatey ids often are
};

// The applications of one imaginary machine, `count` of them.
inline QList<Product> make_products(int count) {
    // Each product takes six draws: vendor, two words, three version parts. Adding or moving a
    // draw shifts the values of the products after it.
    Random random(0x5eed5eedULL);
    QList<Product> products;
    products.reserve(count);
    for (int i = 0; i < count; ++i) {
        Product p;
        p.vendor = kVendors[random.below(kVendors.size())];
        const QString a = kWords[random.below(kWords.size())];
        const QString b = kWords[random.below(kWords.size())];
        // The index keeps names distinct even when vendor and words repeat. Product 77 gets both
        // suffixes below: "... 77 (x64) - English (United States)".
        p.name = QStringLiteral("%1 %2 %3 %4").arg(p.vendor, a, b).arg(i);
        if (i % 7 == 0) p.name += QStringLiteral(" (x64)");
        if (i % 11 == 0) p.name += QStringLiteral(" - English (United States)");
        p.version = QStringLiteral("%1.%2.%3").arg(1 + random.below(30)).arg(random.below(20)).arg(random.below(9000));
        // Works on a copy, so p.vendor keeps its space for the publisher and folder texts.
        p.id = QString(p.vendor).remove(u' ') + u'.' + a + b + QString::number(i);
        p.choco_id = name_signature(p.name);
        products.append(p);
    }
    return products;
}

inline QString reg_text(const QString& s) {
    QString out = s;
    // Backslashes must be doubled first; the other way round, the backslash put before a quote
    // would be doubled too.
    out.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + out + u'"';
}

// Encodes a REG_EXPAND_SZ value as UTF-16LE bytes, low byte first, with the terminating null: "M"
// gives 4d,00,00,00. After every 25 bytes the line continues with a backslash and an indented new
// line; the last byte gets no comma.
inline QString hex_expand(const QString& s) {
    QStringList bytes;
    for (const QChar c : s + QChar(0)) {
        bytes.append(QStringLiteral("%1").arg(c.unicode() & 0xff, 2, 16, QChar(u'0')));
        bytes.append(QStringLiteral("%1").arg(c.unicode() >> 8, 2, 16, QChar(u'0')));
    }
    QString out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out += bytes[i];
        if (i + 1 < bytes.size()) out += (i % 25 == 24) ? QStringLiteral(",\\\r\n  ") : QStringLiteral(",");
    }
    return out;
}

// A view into the string's own buffer, without a copy: it is valid only while `s` lives unchanged.
inline std::u16string_view units_of(const QString& s) {
    return {reinterpret_cast<const char16_t*>(s.constData()), static_cast<std::size_t>(s.size())};
}

// The three views' uninstall entries as `reg export` writes them (UTF-16LE with BOM, CR LF):
// each view's key, then its subkeys in the registry's order.
inline QByteArray make_reg_export(const QList<Product>& products, int entries) {
    const QStringList roots{
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"),
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall"),
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")};
    const auto is_msi = [](int i) { return i % 5 < 2; };
    const auto subkey_of = [&](int i) {
        // Entry 10 becomes {0000000A-1C2B-4D5E-8F90-000000013556}. The product i * 7919 fits an
        // int up to i = 271,181.
        return is_msi(i) ? QStringLiteral("{%1-1C2B-4D5E-8F90-%2}").arg(i, 8, 16, QChar(u'0')).arg(i * 7919, 12, 16, QChar(u'0')).toUpper()
                      : QString(products[i % products.size()].name).remove(u' ') + QStringLiteral("_is1");
    };
    struct Entry {
        int root;
        QString subkey;
        int i;
    };
    std::vector<Entry> order;
    order.reserve(static_cast<std::size_t>(entries));
    // Of every ten entries, five go to the first view, three to the second and two to the third.
    for (int i = 0; i < entries; ++i) order.push_back({i % 10 < 5 ? 0 : (i % 10 < 8 ? 1 : 2), subkey_of(i), i});
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
        if (a.root != b.root) return a.root < b.root;
        return keelgate::platform::reg_compare_names(units_of(a.subkey), units_of(b.subkey)) < 0;
    });

    QString t = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n");
    int written_root = -1;
    for (const Entry& entry : order) {
        const int i = entry.i;
        const Product& p = products[i % products.size()];
        const QString& root = roots[entry.root];
        // Relies on the sort having grouped entries by view, so each view's own key is written
        // once, and not at all for a view without entries.
        if (entry.root != written_root) {
            t += u'[' + root + QStringLiteral("]\r\n\r\n");
            written_root = entry.root;
        }
        const QString& subkey = entry.subkey;
        const QString folder = QStringLiteral("C:\\Program Files\\%1\\%2").arg(p.vendor, p.name);
        t += u'[' + root + u'\\' + subkey + QStringLiteral("]\r\n");
        t += QStringLiteral("\"DisplayName\"=") + reg_text(i % 97 == 0 ? QStringLiteral("KB%1").arg(5000000 + i) : p.name) + QStringLiteral("\r\n");
        t += QStringLiteral("\"DisplayVersion\"=") + reg_text(p.version) + QStringLiteral("\r\n");
        t += QStringLiteral("\"Publisher\"=") + reg_text(p.vendor + QStringLiteral(" Corporation")) + QStringLiteral("\r\n");
        // The trailing backslash is doubled by reg_text, so it does not escape the closing quote.
        t += QStringLiteral("\"InstallLocation\"=") + reg_text(folder + u'\\') + QStringLiteral("\r\n");
        t += QStringLiteral("\"DisplayIcon\"=") + reg_text(folder + QStringLiteral("\\app.exe,0")) + QStringLiteral("\r\n");
        if (is_msi(i)) {
            t += QStringLiteral("\"UninstallString\"=hex(2):") + hex_expand(QStringLiteral("MsiExec.exe /X") + subkey) + QStringLiteral("\r\n");
        } else {
            t += QStringLiteral("\"UninstallString\"=") + reg_text(u'"' + folder + QStringLiteral("\\unins000.exe\"")) + QStringLiteral("\r\n");
            t += QStringLiteral("\"QuietUninstallString\"=") + reg_text(u'"' + folder + QStringLiteral("\\unins000.exe\" /SILENT")) + QStringLiteral("\r\n");
        }
        t += QStringLiteral("\"URLInfoAbout\"=") + reg_text(QStringLiteral("https://%1.example/").arg(QString(p.vendor).remove(u' ').toLower())) + QStringLiteral("\r\n");
        // Days stop at 28, so each month gets a valid date; entry 13 ends in 0214.
        t += QStringLiteral("\"InstallDate\"=\"2024%1%2\"\r\n").arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'));
        t += QStringLiteral("\"EstimatedSize\"=dword:%1\r\n").arg(1024 + i * 13, 8, 16, QChar(u'0'));
        t += QStringLiteral("\"NoModify\"=dword:00000001\r\n\"NoRepair\"=dword:00000001\r\n");
        if (i % 23 == 0) t += QStringLiteral("\"SystemComponent\"=dword:00000001\r\n");
        if (i % 41 == 0) t += QStringLiteral("\"ParentKeyName\"=\"OperatingSystem\"\r\n");
        t += QStringLiteral("\r\n");
    }
    // The byte order mark comes only at the front, so a caller can append more UTF-16LE text
    // without one, as bench_startup.cpp does.
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder(t);
}

}  // namespace keelgate::bench
