#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

// Makes the values of one reply in blocks of their own: a queue's reply is hundreds of thousands
// of small values, and the heap's bookkeeping of each, above all when they are freed, cost a
// fifth of reading them. Each value is still shared on its own; a block goes back to the heap
// when the last value in it goes, on whichever thread that happens. One pool serves one thread.
class XMLRPC_ValuePool {
public:
    XMLRPC_ValuePool() = default;
    XMLRPC_ValuePool(const XMLRPC_ValuePool&) = delete;
    XMLRPC_ValuePool& operator=(const XMLRPC_ValuePool&) = delete;
    // The values made live on; only the pool's claim on its last block ends.
    ~XMLRPC_ValuePool();

    template <class T, class... Args> std::shared_ptr<T> Make(Args&&... args) {
        return std::allocate_shared<T>(Allocator<T>{this}, std::forward<Args>(args)...);
    }

private:
    template <class T> struct Allocator {
        using value_type = T;
        template <class U> struct rebind { using other = Allocator<U>; };

        XMLRPC_ValuePool* pool;

        explicit Allocator(XMLRPC_ValuePool* owner) : pool(owner) {}
        template <class U> Allocator(const Allocator<U>& other) : pool(other.pool) {}
        T* allocate(size_t count) { return static_cast<T*>(pool->Allocate(count * sizeof(T), alignof(T))); }
        void deallocate(T* value, size_t) { Release(value); }
        template <class U> bool operator==(const Allocator<U>& other) const { return pool == other.pool; }
    };

    struct Block;

    void* Allocate(size_t size, size_t alignment);
    static void Release(void* value);
    void Retire();

    Block* mBlock = nullptr;
    char* mAt = nullptr;
    char* mEnd = nullptr;
    // The values made in mBlock so far.
    int64_t mMade = 0;
};
