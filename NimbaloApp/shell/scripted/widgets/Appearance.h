#pragma once
// The application's light or dark appearance for this process only: an
// application palette, nothing stored. Light is the palette the application
// started with.
namespace nimbalo::ShotScript {

void setAppearance(bool dark);

}  // namespace nimbalo::ShotScript
