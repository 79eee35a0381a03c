/*
 * Opens a short-lived Wayland connection of its own, learns the scale of each screen, keeps the
 * largest and closes the connection again. The registry's handler binds the screens as they are
 * announced, and their scale events then raise one maximum in the TScreens that all handlers share
 * through their data pointer. Two round trips under one deadline drive the handlers, since nothing
 * is dispatched outside RoundTrip.
 */
#include "WaylandScale.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <string_view>
#include <vector>
#include <wayland-client.h>

namespace vcl::qt {

namespace {

struct TScreens {
    std::vector<wl_output*> Outputs;
    int Largest = 0;
};

// The empty handlers must stay: libwayland aborts the program when an event arrives for which the
// listener holds a null function.
void OnGeometry(void*, wl_output*, int, int, int, int, int, const char*, const char*, int) {}
void OnMode(void*, wl_output*, unsigned, int, int, int) {}
void OnDone(void*, wl_output*) {}
void OnScale(void* data, wl_output*, int scale) {
    auto& screens = *static_cast<TScreens*>(data);
    screens.Largest = std::max(screens.Largest, scale);
}
void OnName(void*, wl_output*, const char*) {}
void OnDescription(void*, wl_output*, const char*) {}
const wl_output_listener kOutputListener{OnGeometry, OnMode, OnDone,
                                         OnScale,    OnName, OnDescription};

// The scale event came with the output's second version; an older screen is not scaled.
constexpr unsigned kScaleVersion = 2;

void OnGlobal(void* data, wl_registry* registry, unsigned name, const char* interface,
              unsigned version) {
    if (std::string_view(interface) != wl_output_interface.name || version < kScaleVersion) {
        return;
    }
    auto* output = static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, kScaleVersion));
    static_cast<TScreens*>(data)->Outputs.push_back(output);
    // Added in the same handler that binds the screen, so that no event of the screen can be
    // dispatched before there is a listener for it.
    wl_output_add_listener(output, &kOutputListener, data);
}
void OnGlobalRemove(void*, wl_registry*, unsigned) {}
const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

void OnSynced(void* data, wl_callback*, unsigned) {
    *static_cast<bool*>(data) = true;
}
const wl_callback_listener kSyncListener{OnSynced};

// Waits until the compositor has answered everything asked so far, as wl_display_roundtrip does,
// but no later than `deadline`: a compositor that takes the connection and never answers must not
// keep the program from starting on X.
bool RoundTrip(wl_display* display, std::chrono::steady_clock::time_point deadline) {
    bool synced = false;
    wl_callback* callback = wl_display_sync(display);
    wl_callback_add_listener(callback, &kSyncListener, &synced);
    bool failed = false;
    while (!synced && !failed) {
        // A read can be prepared only while the queue is empty, so events already read are handed
        // out first.
        while (wl_display_prepare_read(display) != 0) {
            wl_display_dispatch_pending(display);
        }
        // Requests wait in the client's buffer until flushed; without this the compositor might
        // never see the sync, and the poll would run to the deadline.
        wl_display_flush(display);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = wl_display_get_fd(display), .events = POLLIN, .revents = 0};
        // The time left is tested first because poll takes a negative timeout as no limit. A
        // prepared read has to be cancelled when it is not carried out.
        if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            wl_display_cancel_read(display);
            failed = true;
        } else if (wl_display_read_events(display) != 0 ||
                   wl_display_dispatch_pending(display) < 0) {
            failed = true;
        }
    }
    wl_callback_destroy(callback);
    return synced;
}

} // namespace

int LargestWaylandScale(int patienceMs) {
    const char* named = std::getenv("WAYLAND_DISPLAY");
    if (named == nullptr || *named == '\0') {
        return 0;
    }
    wl_display* display = wl_display_connect(named);
    if (display == nullptr) {
        return 0;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    TScreens screens;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &screens);
    // The first answer lists the screens; the second brings what each told of itself.
    const bool answered = RoundTrip(display, deadline) && RoundTrip(display, deadline);
    for (wl_output* output : screens.Outputs) {
        wl_output_destroy(output);
    }
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    // A partial answer counts as none: if a scale of 2 has come but the second round trip fails,
    // the result is still 0.
    return answered ? screens.Largest : 0;
}

} // namespace vcl::qt
