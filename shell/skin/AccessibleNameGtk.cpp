#include <dlfcn.h>

#include "shell/skin/AccessibleName.h"

namespace quibblo {
namespace {

// GTK's and ATK's own functions, looked up in the toolkit wx has loaded, so
// that the skin needs no GTK development headers for these few calls.
using GetAccessible = void* (*)(void*);
using SetName = void (*)(void*, const char*);
using GetName = const char* (*)(void*);
using SetRole = void (*)(void*, int);

// ATK_ROLE_PUSH_BUTTON in AtkRole.
constexpr int kPushButtonRole = 43;

template <typename Function>
Function Lookup(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

void* AccessibleOf(const wxWindow& window) {
    static const auto getAccessible = Lookup<GetAccessible>("gtk_widget_get_accessible");
    void* widget = window.GetHandle();
    return getAccessible == nullptr || widget == nullptr ? nullptr : getAccessible(widget);
}

}  // namespace

void SetAccessibleButtonName(wxWindow& window, const wxString& name) {
    static const auto setName = Lookup<SetName>("atk_object_set_name");
    static const auto setRole = Lookup<SetRole>("atk_object_set_role");
    void* accessible = AccessibleOf(window);
    if (accessible == nullptr || setName == nullptr) {
        return;
    }
    setName(accessible, name.utf8_str());
    if (setRole != nullptr) {
        setRole(accessible, kPushButtonRole);
    }
}

wxString AccessibleName(const wxWindow& window) {
    static const auto getName = Lookup<GetName>("atk_object_get_name");
    void* accessible = AccessibleOf(window);
    const char* name = accessible == nullptr || getName == nullptr ? nullptr : getName(accessible);
    return name == nullptr ? wxString() : wxString::FromUTF8(name);
}

}  // namespace quibblo
