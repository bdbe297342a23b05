// The start-up line that describes the operating system.

#include "core/system_info.h"
#include "core/system_info_internal.h"

#include "platform/platform.h"
#include "utils/text.h"

namespace keelgate::system_info {

namespace {

// "EditionId" of HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion, or an
// empty text when it cannot be read.
QString windows_edition(const platform::Registry* registry) {
    // A missing registry, a failed read and a value that is not text all end in the same empty
    // text, which describe_system takes as "no edition" and leaves out.
    if (!registry) return QString();
    std::unique_ptr<platform::RegistryKey> key;
    if (registry->open_key(platform::RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                           platform::RegView::Default, &key) != platform::ERR_SUCCESS ||
        !key) {
        return QString();
    }
    platform::RegValue value;
    if (key->query_value(u"EditionId", &value) != platform::ERR_SUCCESS) return QString();
    if (value.type != platform::REG_TYPE_SZ && value.type != platform::REG_TYPE_EXPAND_SZ) return QString();
    return QStringView(value.text).toString();  // unit for unit: no byte-order mark
}

}  // namespace

QString describe_system(const platform::OsDescription& os, const platform::Registry* registry) {
    QString system = QString::fromStdU16String(os.system);
    // Replaced before the text is built, so an empty name also fails the "Windows" test below and
    // no edition is looked up.
    if (system.isEmpty()) system = QString::fromUtf8(kUnknownName);
    const QString release = QString::fromStdU16String(os.release);
    const QString version = QString::fromStdU16String(os.version);
    const QString machine = QString::fromStdU16String(os.machine);

    // Only the outer blanks go: with an empty release, the two blanks before the bracket stay.
    QString details = text::strip(system + QLatin1Char(' ') + release + QStringLiteral(" (versione build ") + version +
                                  QStringLiteral(", ") + machine + QLatin1Char(')'));
    if (system == QLatin1String("Windows")) {
        QString edition;
        // A throw while reading the edition is held here. If it left this function,
        // log_system_info would replace the whole line with its warning, though the other details
        // are known.
        try {
            edition = windows_edition(registry);
        } catch (...) {
            edition.clear();
        }
        if (!edition.isEmpty()) details += QStringLiteral(", edizione ") + edition;
    }
    return details;
}

void log_system_info(const Logger& log) noexcept {
    try {
        // The shared pointer stays in this scope because describe_system gets only the raw
        // pointer.
        const platform::OsDescription os = platform::os_description();
        // The registry is asked only where the edition is read from it.
        const std::shared_ptr<const platform::Registry> registry =
            os.system == u"Windows" ? platform::system_registry() : nullptr;
        const QString details = describe_system(os, registry.get());
        log.info("Sistema operativo: %s", details);
    } catch (...) {
        // The function is noexcept, so a throw from the warning itself would end the program; it
        // is swallowed instead.
        try {
            log.warning("Impossibile determinare le informazioni sul sistema operativo");
        } catch (...) {
        }
    }
}

}  // namespace keelgate::system_info
