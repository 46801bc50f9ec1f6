// Facts about this machine for the page method "get_device_info", and the locale maps the page reports
// ({"language_code", "country_code", "script_code"}).
#pragma once

#include <QLocale>
#include <QString>

#include "protocol/value.h"

namespace korvel {

// "active_cpus", "arch", "computer_name", "cpu_frequency" (MHz), "host_name", "kernel_version",
// "major_version", "minor_version", "patch_version" (of the operating system release), "memory_size"
// (bytes), "model", "model_name", "os_release", "system_guid" and "locales". A fact the machine does not
// tell is nil.
Map deviceInfo();

// A BCP 47 tag ("en-US", "zh-Hans-CN", "iw") as a locale map with canonical codes ("he"); the script code
// only when the tag names one.
Value localeMap(const QString& tag);
// The platform's preferred locales as locale maps.
List platformLocales();

}  // namespace korvel
