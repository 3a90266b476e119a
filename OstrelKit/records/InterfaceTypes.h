#pragma once
// The engine interface's records and enums that the project model stores.
#include "OstrelBindings/CameraMove.h"      // CameraMoveKind
#include "OstrelBindings/MotionPreset.h"    // MotionPreset
#include "OstrelBindings/OverlayLayer.h"    // TextAnim, LayerDepth
#include "OstrelBindings/RenderSettings.h"  // RenderSettings, defaultRenderSettings
#include "OstrelBindings/Rgb.h"             // Rgb
#include "OstrelBindings/ScreenRecords.h"   // TouchPoint, TouchTrack, CensorRegion, TransitionKind
#include "OstrelBindings/Style.h"           // Style
#include "OstrelBindings/StyleEnums.h"      // device, studio, stage and background enums
