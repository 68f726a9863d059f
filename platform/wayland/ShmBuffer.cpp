/*
 * Creates a pixel buffer shared with the compositor: a memory file is sized, mapped here and
 * passed on through a pool. The caller must destroy the buffer and unmap the memory.
 */
#include "platform/wayland/ShmBuffer.h"

#include <wayland-client.h>

#include <unistd.h>

TShmBuffer CreateShmBuffer(wl_shm* shm, const char* name, QSize size, int stride, uint32_t format)
{
    TShmBuffer made;
    const size_t bytes = size_t(stride) * size_t(size.height());
    const int fd = memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        return made;
    void* memory = MAP_FAILED;
    if (ftruncate(fd, off_t(bytes)) == 0)
        memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory != MAP_FAILED) {
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int32_t(bytes));
        made = {wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride, format),
                memory, bytes};
        wl_shm_pool_destroy(pool); // the buffer keeps the memory
    }
    // The mapping and libwayland's own duplicate of the descriptor outlast this close.
    close(fd);
    return made;
}
