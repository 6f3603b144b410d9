#pragma once
// Typed events with one to three arguments: the engine's serialisable event,
// so listeners can be bound in scenes as well as added by code.
#include "engine/core/events.h"

namespace toolkit {

template <typename... Args>
class TemplateEvent : public engine::SerialEvent<Args...> {};

}  // namespace toolkit

namespace engine {
template <typename... Args>
struct FieldTraits<toolkit::TemplateEvent<Args...>> : FieldTraits<SerialEvent<Args...>> {
    static void Read(const nlohmann::json& j, toolkit::TemplateEvent<Args...>& ev, LoadContext& ctx) {
        FieldTraits<SerialEvent<Args...>>::Read(j, ev, ctx);
    }
    static nlohmann::json Write(const toolkit::TemplateEvent<Args...>& ev) {
        return FieldTraits<SerialEvent<Args...>>::Write(ev);
    }
    static void Remap(toolkit::TemplateEvent<Args...>& ev, const CopyContext& ctx) {
        FieldTraits<SerialEvent<Args...>>::Remap(ev, ctx);
    }
};
}  // namespace engine
