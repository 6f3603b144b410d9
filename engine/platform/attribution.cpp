/*
 * Stores the latest delivery, either data or an error, and passes it to the registered listeners.
 * Both Deliver methods update the shared state before calling anyone, so listeners that query it
 * see the new result.
 */
#include "engine/platform/attribution.h"

#include <utility>
#include <vector>

namespace engine {

namespace {
struct State {
    std::vector<std::pair<int, Attribution::Listener>> listeners;
    int next = 0;
    bool delivered = false;
    std::optional<Attribution::ConversionData> data;
    std::string error;
};
State& S() {
    static State state;
    return state;
}
// A null data pointer tells the listener that the delivery failed.
void Tell(const Attribution::Listener& l) { l(S().data ? &*S().data : nullptr, S().error); }
}  // namespace

int Attribution::AddListener(Listener listener) {
    // Tokens count up from 1, and start again after Reset.
    int token = ++S().next;
    if (S().delivered) Tell(listener);
    S().listeners.emplace_back(token, std::move(listener));
    return token;
}

void Attribution::RemoveListener(int token) {
    auto& ls = S().listeners;
    for (auto it = ls.begin(); it != ls.end(); ++it)
        if (it->first == token) {
            ls.erase(it);
            return;
        }
}

void Attribution::DeliverConversionData(ConversionData data) {
    S().delivered = true;
    S().data = std::move(data);
    S().error.clear();
    // Iterating a copy lets listeners add or remove entries during the calls. One removed
    // meanwhile is still called this round.
    auto snapshot = S().listeners;
    for (auto& [token, l] : snapshot) Tell(l);
}

void Attribution::DeliverFailure(std::string error) {
    S().delivered = true;
    S().data.reset();
    S().error = std::move(error);
    auto snapshot = S().listeners;
    for (auto& [token, l] : snapshot) Tell(l);
}

bool Attribution::delivered() { return S().delivered; }
const std::optional<Attribution::ConversionData>& Attribution::conversionData() { return S().data; }
void Attribution::Reset() { S() = State{}; }

}  // namespace engine
