#pragma once
// The hand-modelled desk props. Each stands at `pos` on the surface it rests
// on and is sized by the uniform scale; all are pure functions of their arguments.
#include "engine/geometry/Mesh.h"

namespace engine::stage {

// A coffee cup on a coaster.
void add_ceramic_cup(mesh::Mesh& mesh, mesh::Vec3 pos, float s);
// A closed notebook, turned a little, with a pen lying on it.
void add_notebook_and_pen(mesh::Mesh& mesh, mesh::Vec3 pos, float s);
// A ribbed pot with soil and five leafy stems.
void add_botanical_planter(mesh::Mesh& mesh, mesh::Vec3 pos, float s);
// An architect's desk lamp aimed at the desk in front of it.
void add_architectural_lamp(mesh::Mesh& mesh, mesh::Vec3 pos, float c);
// A charging stand holding a device upright: `height` is the puck's centre
// above pos (not scaled), `yaw` turns the stand about the vertical through pos.
void add_magsafe_stand_at(mesh::Mesh& mesh, mesh::Vec3 pos, float height, float yaw, float c);

}  // namespace engine::stage
