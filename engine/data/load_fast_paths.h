#pragma once
// Off, content loads take the long way everywhere: nlohmann's parser for
// every document, lookups by name through the plain maps and lists, each
// new behaviour put in its place at once. Tests load scenes both ways and
// compare what they built.
namespace engine {

inline bool g_loadFastPaths = true;

}  // namespace engine
