#pragma once
// The model's scheduler is the framework's one timer interface.
#include "OstrelKit/platform/Scheduler.h"

namespace nimbalo {

using ostrel::QtScheduler;
using ostrel::Scheduler;
using TaskHandle = ostrel::TimerHandle;

}  // namespace nimbalo
