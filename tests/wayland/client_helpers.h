/* What the tests' small Wayland clients share: the registry's removals, which
 * none of them follows, and a buffer of shared memory for wl_shm. */
#pragma once

#define _GNU_SOURCE /* memfd_create */
#include <stddef.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>
#include <wayland-client.h>

static inline void global_removed(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

/* A wl_buffer over stride x height bytes of new shared memory, mapped at
 * *pixels (zeroed); NULL when the memory cannot be had. */
static inline struct wl_buffer* shared_buffer(struct wl_shm* shm, const char* name, int32_t width,
                                              int32_t height, int32_t stride, uint32_t format,
                                              void** pixels)
{
    const size_t bytes = (size_t)stride * (size_t)height;
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        return NULL;
    *pixels = ftruncate(fd, (off_t)bytes) == 0
                  ? mmap(NULL, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                  : MAP_FAILED;
    if (*pixels == MAP_FAILED) {
        close(fd);
        return NULL;
    }
    struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, (int32_t)bytes);
    struct wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, format);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}
