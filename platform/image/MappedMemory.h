#pragma once

#include <QImage>
#include <cstddef>
#include <sys/mman.h>
#include <utility>

// Full-screen pictures in memory mapped for them alone. A still allocated on
// a worker thread would go back to that thread's pool of the C library when
// freed, not to the system: the program would keep a frame's worth of memory
// after every pick.

// A picture in the mapping, unmapped with the picture's last copy.
QImage MappedImage(void* memory, size_t bytes, QSize size, int stride, QImage::Format format);

// Bytes in a mapping it owns.
struct TMappedBytes {
    void* memory = MAP_FAILED;
    size_t mapped = 0; // what to unmap
    size_t size = 0;   // what came

    TMappedBytes() = default;
    TMappedBytes(TMappedBytes&& other) noexcept { *this = std::move(other); }
    TMappedBytes& operator=(TMappedBytes&& other) noexcept
    {
        std::swap(memory, other.memory);
        std::swap(mapped, other.mapped);
        std::swap(size, other.size);
        return *this;
    }
    ~TMappedBytes()
    {
        if (memory != MAP_FAILED)
            munmap(memory, mapped);
    }
};

// All a file descriptor gives until its end, in a mapping of its own, made
// whole at once for the `expected` size (one call instead of a fault for each
// page); nothing mapped where memory runs out.
TMappedBytes ReadToEndMapped(int fd, size_t expected);
