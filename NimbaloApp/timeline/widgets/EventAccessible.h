#pragma once
// What the event row tells accessibility: the row is one element whose
// children are its bars with their diamonds and its lane rows, each lane row
// an element holding its own diamonds; each with its spoken label,
// tooltip, selected state and named actions ("Move Earlier", "Move Later",
// "Make Longer", "Make Shorter" on a bar). The children are made when asked,
// so a row of hundreds of bars costs nothing until a reader looks.
namespace nimbalo {

// Installs the factory once; the row calls it when made.
void useEventAccessibility();

}  // namespace nimbalo
