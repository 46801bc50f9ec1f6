/*
 * Finds the function that makes a control's renderer in two steps. A fixed table pairs control
 * types with renderer names, and several types may share one name. registerRenderer() walks that
 * table and stores the given factory under each type that carries the name. createWidget() then
 * needs a single hash lookup by the control's type and does not read the fixed table. A renderer
 * therefore has to be registered before the first control of its types is made, or the lookup
 * gives null.
 */
#include "rendering/korvel_core_extension.h"

#include <QtGlobal>

#include <unordered_map>

#include "rendering/control_renderer.h"
#include "rendering/control_widget.h"

namespace korvel {

namespace {

// Filled by registerRenderer() and read by createWidget(), with the control type as key rather
// than the renderer name. As a local static the map is made on first use, so it is ready even for
// a registration that runs while other static objects are being set up. Its creation is
// thread-safe, but later access takes no lock, so registration must not overlap with
// createWidget() on another thread.
std::unordered_map<std::string, RendererFactory>& factories() {
    static std::unordered_map<std::string, RendererFactory> table;
    return table;
}

}  // namespace

// A variant of an existing control needs only a row here with the same renderer name, provided
// that its renderer is registered. A new renderer needs its row and also a registerRenderer() call
// with exactly the same spelling. The renderer name cannot be worked out from the type:
// "FilledButton" leads to "AdaptiveButtonControl", while "CupertinoFilledButton" leads to
// "CupertinoButtonControl". The order of the rows does not matter, because types are compared for
// equality and none is listed twice.
const std::vector<KorvelCoreExtension::Entry>& KorvelCoreExtension::typeTable() {
    static const std::vector<Entry> table = {
        {"AdaptiveAlertDialog", "AdaptiveAlertDialogControl"},
        {"AlertDialog", "AdaptiveAlertDialogControl"},
        {"AdaptiveButton", "AdaptiveButtonControl"},
        {"Button", "AdaptiveButtonControl"},
        {"FilledButton", "AdaptiveButtonControl"},
        {"FilledTonalButton", "AdaptiveButtonControl"},
        {"OutlinedButton", "AdaptiveButtonControl"},
        {"TextButton", "AdaptiveButtonControl"},
        {"AdaptiveCheckbox", "AdaptiveCheckboxControl"},
        {"Checkbox", "AdaptiveCheckboxControl"},
        {"AdaptiveRadio", "AdaptiveRadioControl"},
        {"Radio", "AdaptiveRadioControl"},
        {"AdaptiveSlider", "AdaptiveSliderControl"},
        {"Slider", "AdaptiveSliderControl"},
        {"AdaptiveSwitch", "AdaptiveSwitchControl"},
        {"Switch", "AdaptiveSwitchControl"},
        {"AdaptiveTextField", "AdaptiveTextFieldControl"},
        {"TextField", "AdaptiveTextFieldControl"},
        {"AnimatedSwitcher", "AnimatedSwitcherControl"},
        {"AppBar", "AppBarControl"},
        {"AutoComplete", "AutoCompleteControl"},
        {"AutofillGroup", "AutofillGroupControl"},
        {"Banner", "BannerControl"},
        {"BottomAppBar", "BottomAppBarControl"},
        {"BottomSheet", "BottomSheetControl"},
        {"Canvas", "CanvasControl"},
        {"Card", "CardControl"},
        {"Chip", "ChipControl"},
        {"CircleAvatar", "CircleAvatarControl"},
        {"Column", "ColumnControl"},
        {"Container", "ContainerControl"},
        {"ContextMenu", "ContextMenuControl"},
        {"CupertinoActionSheet", "CupertinoActionSheetControl"},
        {"CupertinoActionSheetAction", "CupertinoActionSheetActionControl"},
        {"CupertinoActivityIndicator", "CupertinoActivityIndicatorControl"},
        {"CupertinoAlertDialog", "CupertinoAlertDialogControl"},
        {"CupertinoAppBar", "CupertinoAppBarControl"},
        {"CupertinoBottomSheet", "CupertinoBottomSheetControl"},
        {"CupertinoButton", "CupertinoButtonControl"},
        {"CupertinoFilledButton", "CupertinoButtonControl"},
        {"CupertinoTintedButton", "CupertinoButtonControl"},
        {"CupertinoCheckbox", "CupertinoCheckboxControl"},
        {"CupertinoContextMenu", "CupertinoContextMenuControl"},
        {"CupertinoContextMenuAction", "CupertinoContextMenuActionControl"},
        {"CupertinoDatePicker", "CupertinoDatePickerControl"},
        {"CupertinoDialogAction", "CupertinoDialogActionControl"},
        {"CupertinoListTile", "CupertinoListTileControl"},
        {"CupertinoNavigationBar", "CupertinoNavigationBarControl"},
        {"CupertinoPicker", "CupertinoPickerControl"},
        {"CupertinoRadio", "CupertinoRadioControl"},
        {"CupertinoSegmentedButton", "CupertinoSegmentedButtonControl"},
        {"CupertinoSlider", "CupertinoSliderControl"},
        {"CupertinoSlidingSegmentedButton", "CupertinoSlidingSegmentedButtonControl"},
        {"CupertinoSwitch", "CupertinoSwitchControl"},
        {"CupertinoTextField", "CupertinoTextFieldControl"},
        {"CupertinoTimerPicker", "CupertinoTimerPickerControl"},
        {"DataTable", "DataTableControl"},
        {"DatePicker", "DatePickerControl"},
        {"DateRangePicker", "DateRangePickerControl"},
        {"Dismissible", "DismissibleControl"},
        {"Divider", "DividerControl"},
        {"DragTarget", "DragTargetControl"},
        {"Draggable", "DraggableControl"},
        {"Dropdown", "DropdownControl"},
        {"DropdownM2", "DropdownM2Control"},
        {"ExpansionPanelList", "ExpansionPanelListControl"},
        {"ExpansionTile", "ExpansionTileControl"},
        {"KorvelApp", "KorvelAppControl"},
        {"FloatingActionButton", "FloatingActionButtonControl"},
        {"GestureDetector", "GestureDetectorControl"},
        {"GridView", "GridViewControl"},
        {"Hero", "HeroControl"},
        {"Icon", "IconControl"},
        {"IconButton", "IconButtonControl"},
        {"FilledIconButton", "IconButtonControl"},
        {"FilledTonalIconButton", "IconButtonControl"},
        {"OutlinedIconButton", "IconButtonControl"},
        {"Image", "ImageControl"},
        {"InteractiveViewer", "InteractiveViewerControl"},
        {"KeyboardListener", "KeyboardListenerControl"},
        {"ListTile", "ListTileControl"},
        {"ListView", "ListViewControl"},
        {"Markdown", "MarkdownControl"},
        {"MenuBar", "MenuBarControl"},
        {"MenuItemButton", "MenuItemButtonControl"},
        {"MergeSemantics", "MergeSemanticsControl"},
        {"NavigationBar", "NavigationBarControl"},
        {"NavigationBarDestination", "NavigationBarDestinationControl"},
        {"NavigationDrawer", "NavigationDrawerControl"},
        {"NavigationRail", "NavigationRailControl"},
        {"Page", "PageControl"},
        {"Pagelet", "PageletControl"},
        {"PageView", "PageViewControl"},
        {"Placeholder", "PlaceholderControl"},
        {"PopupMenuButton", "PopupMenuButtonControl"},
        {"ProgressBar", "ProgressBarControl"},
        {"ProgressRing", "ProgressRingControl"},
        {"RadioGroup", "RadioGroupControl"},
        {"RangeSlider", "RangeSliderControl"},
        {"ReorderableDragHandle", "ReorderableDragHandleControl"},
        {"ReorderableListView", "ReorderableListViewControl"},
        {"ResponsiveRow", "ResponsiveRowControl"},
        {"RotatedBox", "RotatedBoxControl"},
        {"Row", "RowControl"},
        {"SafeArea", "SafeAreaControl"},
        {"Screenshot", "ScreenshotControl"},
        {"SearchBar", "SearchBarControl"},
        {"SegmentedButton", "SegmentedButtonControl"},
        {"SelectionArea", "SelectionAreaControl"},
        {"Semantics", "SemanticsControl"},
        {"ShaderMask", "ShaderMaskControl"},
        {"Shimmer", "ShimmerControl"},
        {"SnackBar", "SnackBarControl"},
        {"Stack", "StackControl"},
        {"SubmenuButton", "SubmenuButtonControl"},
        {"Tab", "TabControl"},
        {"TabBar", "TabBarControl"},
        {"TabBarView", "TabBarViewControl"},
        {"Tabs", "TabsControl"},
        {"Text", "TextControl"},
        {"TimePicker", "TimePickerControl"},
        {"TransparentPointer", "TransparentPointerControl"},
        {"VerticalDivider", "VerticalDividerControl"},
        {"View", "ViewControl"},
        {"WindowDragArea", "WindowDragAreaControl"},
    };
    return table;
}

// Tells whether the table lists the type, not whether it can be rendered: a listed type without a
// registered factory gives true here and null from createWidget(). The comparison is exact, so
// "Button" is known and "button" is not.
bool KorvelCoreExtension::isKnownType(std::string_view type) {
    for (const Entry& e : typeTable())
        if (e.type == type) return true;
    return false;
}

// Works back from a renderer name to its control types. "IconButtonControl" stands in four rows,
// so its factory is stored under "IconButton", "FilledIconButton", "FilledTonalIconButton" and
// "OutlinedIconButton"; "PageControl" stands in one row and is stored once.
void KorvelCoreExtension::registerRenderer(std::string_view renderer, RendererFactory factory) {
    bool any = false;
    for (const Entry& e : typeTable())
        if (e.renderer == renderer) {
            // Assignment lets a second registration of the same renderer replace the first. The
            // factory is copied and not moved, since a later row may need it again.
            factories()[std::string(e.type)] = factory;
            any = true;
        }
    // A name without a row, such as a misspelt one, ends the program here with the name in the
    // message. If it were let through, the factory would be lost and the mistake would show only
    // when a control is made. The length is passed along because a string_view need not end with a
    // null character.
    if (!any)
        qFatal("Renderer registration: no control type is rendered by \"%.*s\"", int(renderer.size()),
               renderer.data());
}

// The key parameter has no name because the choice depends on the control's type alone.
std::unique_ptr<ControlRenderer> KorvelCoreExtension::createWidget(const std::shared_ptr<const ControlKey>&,
                                                                   ControlWidget& host) {
    // The const reference rules out operator[], which would add an empty entry for each unknown
    // type looked up.
    const auto& table = factories();
    const auto it = table.find(host.control()->type());
    // Null covers both a type that has no registered factory and one whose stored factory is empty
    // and so cannot be called.
    if (it == table.end() || !it->second) return nullptr;
    return it->second(host);
}

}  // namespace korvel
