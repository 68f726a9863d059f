/*
 * Ties the release of mapped memory to an owner: a QImage's cleanup callback for a finished
 * picture, or a TMappedBytes for bytes read from a descriptor into a mapping that doubles when
 * full.
 */
#include "platform/image/MappedMemory.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <unistd.h>

QImage MappedImage(void* memory, size_t bytes, QSize size, int stride, QImage::Format format)
{
    // QImage's cleanup is a plain function pointer that cannot capture, so address and length
    // travel in this heap record, which the callback frees.
    struct TMapping {
        void* memory;
        size_t bytes;
    };
    return QImage(
        static_cast<uchar*>(memory), size.width(), size.height(), stride, format,
        [](void* mapping) {
            const std::unique_ptr<TMapping> owned(static_cast<TMapping*>(mapping));
            munmap(owned->memory, owned->bytes);
        },
        new TMapping{memory, bytes});
}

TMappedBytes ReadToEndMapped(int fd, size_t expected)
{
    // More than expected grows the mapping, which moves no bytes.
    TMappedBytes bytes;
    // The 1 MiB floor matters at `expected` 0: mmap refuses a zero length, and doubling zero gains
    // nothing.
    bytes.mapped = std::max(expected, size_t(1) << 20);
    bytes.memory = mmap(nullptr, bytes.mapped, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    while (bytes.memory != MAP_FAILED) {
        // Grow before reading: a read into zero remaining bytes returns 0 and would pass for the
        // end. Exactly 8 MiB into an 8 MiB mapping thus grows it to 16 before the end is seen.
        if (bytes.size == bytes.mapped) {
            void* grown = mremap(bytes.memory, bytes.mapped, 2 * bytes.mapped, MREMAP_MAYMOVE);
            // A failed mremap leaves the old mapping in place; `bytes` still owns it and unmaps it
            // on return.
            if (grown == MAP_FAILED)
                return {};
            bytes.memory = grown;
            bytes.mapped *= 2;
        }
        const ssize_t got =
            ::read(fd, static_cast<char*>(bytes.memory) + bytes.size, bytes.mapped - bytes.size);
        if (got > 0)
            bytes.size += size_t(got);
        else if (got == 0 || errno != EINTR)
            break;
    }
    return bytes;
}
