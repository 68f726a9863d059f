#pragma once

#include <QSize>
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

struct wl_buffer;
struct wl_shm;

// A compositor's buffer in shared memory of ours.
struct TShmBuffer {
    wl_buffer* buffer = nullptr;
    void* memory = MAP_FAILED;
    size_t bytes = 0;
};

// `name` is how the memory shows in /proc/<pid>/maps. Empty (no buffer) when
// the memory cannot be had.
TShmBuffer CreateShmBuffer(wl_shm* shm, const char* name, QSize size, int stride, uint32_t format);
