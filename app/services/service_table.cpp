#include "services/service_table.h"

#include <map>
#include <string>

namespace korvel {

namespace {

// A service whose platform side has not landed yet: every call fails, never a pretended success.
class NotImplementedService final : public KorvelService {
public:
    // Both names are copied into strings, because serviceName returns a pointer that must stay
    // valid and terminated for as long as the service lives.
    NotImplementedService(ControlPtr control, std::string_view type, std::string_view serviceClass)
        : KorvelService(std::move(control)), type_(type), class_(serviceClass) {}
    const char* serviceName() const override { return class_.c_str(); }

protected:
    void onMethod(const std::string& name, const Value&, MethodReply reply) override {
        // For a "Battery" control and a call named "get", the caller receives: Exception: Method
        // "get" is not implemented by the Battery service on this desktop.
        fail(reply, "Method \"" + name + "\" is not implemented by the " + type_ + " service on this desktop");
    }

private:
    std::string type_;
    std::string class_;
};

// Built on first use, so registration during static initialisation does not depend on the order of
// source files. The transparent std::less<> allows lookups by string_view without making a string.
std::map<std::string, ServiceFactory, std::less<>>& factories() {
    static std::map<std::string, ServiceFactory, std::less<>> map;
    return map;
}

}  // namespace

const std::vector<ServiceEntry>& serviceTypeTable() {
    static const std::vector<ServiceEntry> table{
        {"BrowserContextMenu", "BrowserContextMenuService"},
        {"Accelerometer", "AccelerometerService"},
        {"Barometer", "BarometerService"},
        {"Battery", "BatteryService"},
        {"Clipboard", "ClipboardService"},
        {"Connectivity", "ConnectivityService"},
        {"Share", "ShareService"},
        {"FilePicker", "FilePickerService"},
        {"HapticFeedback", "HapticFeedbackService"},
        {"Gyroscope", "GyroscopeService"},
        {"ShakeDetector", "ShakeDetectorService"},
        {"SharedPreferences", "SharedPreferencesService"},
        {"SemanticsService", "SemanticsServiceControl"},
        {"Magnetometer", "MagnetometerService"},
        {"ScreenBrightness", "ScreenBrightnessService"},
        {"StoragePaths", "StoragePaths"},
        {"Window", "WindowService"},
        {"Tester", "TesterService"},
        {"UserAccelerometer", "UserAccelerometerService"},
        {"UrlLauncher", "UrlLauncherService"},
        {"Wakelock", "WakelockService"},
    };
    return table;
}

bool registerServiceFactory(std::string_view type, ServiceFactory factory) {
    for (const ServiceEntry& e : serviceTypeTable()) {
        if (e.type != type) continue;
        // Registering a type again replaces the earlier factory; services already created are
        // unaffected.
        factories()[std::string(type)] = std::move(factory);
        return true;
    }
    return false;
}

std::shared_ptr<KorvelService> createCoreService(const ControlPtr& control) {
    for (const ServiceEntry& e : serviceTypeTable()) {
        if (e.type != control->type()) continue;
        const auto it = factories().find(e.type);
        // An empty factory counts as none. A factory that itself returns null passes that null on,
        // which looks to the caller like an unknown type.
        if (it != factories().end() && it->second) return it->second(control);
        return std::make_shared<NotImplementedService>(control, e.type, e.serviceClass);
    }
    return nullptr;
}

}  // namespace korvel
