#pragma once
// Sets the administration window's link state without a device, so the
// enabling rules can be checked for every state.
#include "admin/AdminSWFrm.h"

struct AdminSWFrmTestAccess {
    static void setLink(AdminSWFrm* frame, bool connected, int hardwareType) {
        frame->connected_ = connected;
        frame->hardwareType_ = hardwareType;
    }
};
