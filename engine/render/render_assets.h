#pragma once
// Render assets read by path from the content folder and cached for the run:
//   sprites/PATH.json (a shape, or an "image" with sprite settings) or .png
//   textures/PATH.png
//   materials/PATH.json
//   meshes/PATH.json, or the built-in "builtin/Cube" and "builtin/Quad"
// Missing or damaged assets are logged once and give none.
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

TexturePtr LoadTexture(const std::string& path);
MaterialPtr LoadMaterial(const std::string& path);
MeshPtr LoadMesh(const std::string& path);
// The name an asset was loaded under, for writing fields back.
std::string AssetPathOf(const void* asset);
// Forgets every cached asset (tests that rewrite content files).
void ClearRenderAssetCache();

}  // namespace engine
