// The scene and template loader over every engine module's component types:
// the bytes are a scene, and a template that a second scene instantiates.
#include <cstdint>
#include <string>

#include "engine/all/install_all.h"
#include "engine/testing/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::testing::Harness h;
    engine::InstallEngineModules(h.world());
    h.AddScene("Fuzz", text);
    h.AddTemplate("FuzzTemplate", text);
    h.AddScene("FromTemplate", R"({"objects": [{"template": "FuzzTemplate"}, {"template": "FuzzTemplate"}]})");
    h.LoadScene("Fuzz");
    h.Step(2);
    h.world().LoadScene("FromTemplate");
    h.Step(2);
    return 0;
}
