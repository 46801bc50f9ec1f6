// The file picker plugin: open-files, save-file and choose-folder dialogs (Qt Quick Dialogs, native where
// the desktop offers them), parented to the main window.
//
// Methods: "pickFiles" {title, initialDirectory, allowMultiple, extensions} → list of paths (empty when
// cancelled); "saveFile" {title, initialDirectory, fileName, extensions} → path or nil;
// "getDirectoryPath" {title, initialDirectory} → path or nil.
#pragma once

#include "plugin_registry.h"

namespace korvel::plugins {

void registerFilePickerPlugin(PluginRegistrar registrar);

}  // namespace korvel::plugins
