#pragma once
// The application's export notices: the desktop's notification service, and
// the windows asking for attention, while another application is in front.
#include "NimbaloApp/editing/exports/ExportServices.h"

namespace nimbalo {

ExportNotices& appExportNotices();

}  // namespace nimbalo
