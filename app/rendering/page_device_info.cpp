/*
 * Gathers machine facts from Qt's system classes and, where a value is read directly, from
 * single-value or "key : value" files under /proc, /sys and /etc. The file helpers give an empty
 * string when a file cannot be opened, and the callers turn that into a fallback or a nil value,
 * so an absent file costs one field and not the whole map. Nothing is cached: each call reads
 * again. The locale maps are built separately from language tags and joined to the facts at the
 * end.
 */
#include "rendering/page_device_info.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>
#include <QThread>

namespace korvel {

namespace {

QString readFirstLine(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readLine()).trimmed();
}

Value text(const QString& s) { return s.isEmpty() ? Value() : Value(s.toStdString()); }

// A field of a "key : value" file such as /proc/cpuinfo or /proc/meminfo.
QString procField(const QString& path, const QString& key) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    // Files under /proc report a size of 0: read until the end instead of asking for it.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const int colon = line.indexOf(QLatin1Char(':'));
        // Splits at the first colon only, so a value may contain colons itself. The first match
        // wins: where a key repeats for each processor, the first processor's value is returned.
        if (colon > 0 && line.left(colon).trimmed() == key) return line.mid(colon + 1).trimmed();
    }
    return {};
}

Value cpuFrequencyMhz() {
    bool ok = false;
    const qint64 khz =
        readFirstLine(QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")).toLongLong(&ok);
    // The file holds kHz: 3600000 gives 3600. An empty or unreadable file leaves ok false and
    // falls through to /proc/cpuinfo, whose decimal MHz are rounded, 2894.561 to 2895.
    if (ok && khz > 0) return Value(khz / 1000);
    const double mhz = procField(QStringLiteral("/proc/cpuinfo"), QStringLiteral("cpu MHz")).toDouble(&ok);
    return ok ? Value(std::int64_t(mhz + 0.5)) : Value();
}

Value memoryBytes() {
    // "MemTotal:       16314564 kB"
    const QString v = procField(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal"));
    bool ok = false;
    // The value arrives trimmed, so the first section is the number and not padding: "16314564 kB"
    // gives 16314564 * 1024 = 16706113536 bytes.
    const qint64 kb = v.section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
    return ok ? Value(kb * 1024) : Value();
}

}  // namespace

Value localeMap(const QString& tag) {
    const QStringList parts = tag.split(QRegularExpression(QStringLiteral("[-_]")), Qt::SkipEmptyParts);
    const QLocale locale(tag);
    Map m;
    // QLocale falls back to the C locale for a tag it does not know; the tag's own first part is
    // then kept as the language.
    const QString language = locale.language() == QLocale::C ? (parts.isEmpty() ? QString() : parts.first())
                                                             : QLocale::languageToCode(locale.language());
    m.set("language_code", text(language));
    // QLocale fills in a likely territory and script even for a bare "en". These flags keep such
    // guesses out: a code is reported only when a part after the language has the shape of one,
    // four characters for a script, two characters or three starting with a digit ("419") for a
    // country.
    bool hasCountry = false, hasScript = false;
    for (int i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 4) hasScript = true;
        if (parts[i].size() == 2 || (parts[i].size() == 3 && parts[i][0].isDigit())) hasCountry = true;
    }
    m.set("country_code", hasCountry ? text(QLocale::territoryToCode(locale.territory())) : Value());
    m.set("script_code", hasScript ? text(QLocale::scriptToCode(locale.script())) : Value());
    return Value(std::move(m));
}

List platformLocales() {
    List locales;
    for (const QString& tag : QLocale::system().uiLanguages()) locales.push_back(localeMap(tag));
    return locales;
}

Map deviceInfo() {
    Map m;
    m.set("active_cpus", Value(QThread::idealThreadCount()));
    m.set("arch", text(QSysInfo::currentCpuArchitecture()));
    m.set("computer_name", text(QSysInfo::machineHostName()));
    m.set("cpu_frequency", cpuFrequencyMhz());
    m.set("host_name", text(QSysInfo::machineHostName()));
    m.set("kernel_version", text(QSysInfo::kernelVersion()));
    // The release's version ("12", "22.04", "39"), as numbers.
    const QStringList version = QSysInfo::productVersion().split(QLatin1Char('.'));
    // A part past the end counts as 0, while one that is not a number gives nil: "22.04" yields
    // 22, 4 and 0.
    auto part = [&](int i) -> Value {
        bool ok = false;
        const int n = i < version.size() ? version[i].toInt(&ok) : 0;
        return ok || i >= version.size() ? Value(n) : Value();
    };
    m.set("major_version", part(0));
    m.set("minor_version", part(1));
    m.set("patch_version", part(2));
    m.set("memory_size", memoryBytes());
    const QString vendor = readFirstLine(QStringLiteral("/sys/devices/virtual/dmi/id/sys_vendor"));
    const QString product = readFirstLine(QStringLiteral("/sys/devices/virtual/dmi/id/product_name"));
    m.set("model", text(product.isEmpty() ? QSysInfo::kernelType() : product));
    m.set("model_name",
          text(vendor.isEmpty() ? product : (product.isEmpty() ? vendor : vendor + QLatin1Char(' ') + product)));
    m.set("os_release", text(QSysInfo::prettyProductName()));
    QString guid = readFirstLine(QStringLiteral("/etc/machine-id"));
    if (guid.isEmpty()) guid = QString::fromLatin1(QSysInfo::machineUniqueId());
    m.set("system_guid", text(guid));
    m.set("locales", Value(platformLocales()));
    return m;
}

}  // namespace korvel
