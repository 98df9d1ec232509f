#pragma once
// A pool of one class of recyclable objects. It keeps a reserve of free
// objects: while fewer than the reserve wait, Alloc makes a new object, so a
// freed object rests a while before it is handed out again. It owns and
// finally deletes every object it made.
#include <deque>
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

#include "base/nasyncwork.h"
#include "base/nsyncobject.h"

template <class T>
class NRecycleObjectPool : public NRecycleObjectPoolInter {
public:
    explicit NRecycleObjectPool(size_t reserve) : reserve_(reserve) {}

    NRecycleObject* Alloc() override {
        NRecycleObject* object = nullptr;
        // The hand-out hook runs under the lock, with the object's taking.
        NSyncObject sync(lock_);
        if (free_.size() < reserve_) {
            auto made = std::unique_ptr<T>(new (std::nothrow) T());
            if (!made) return nullptr;
            object = made.get();
            madeSet_.insert(object);
            made_.push_back(std::move(made));
        } else {
            object = free_.front();
            free_.pop_front();
            freeSet_.erase(object);
        }
        object->OnAlloc();
        return object;
    }

    void Free(NRecycleObject* object) override {
        if (!object) return;
        NSyncObject sync(lock_);
        // An object given back twice must not be handed out twice.
        if (madeSet_.count(object) && freeSet_.insert(object).second) free_.push_back(object);
    }

    size_t MadeCount() {
        NSyncObject sync(lock_);
        return made_.size();
    }
    size_t FreeCount() {
        NSyncObject sync(lock_);
        return free_.size();
    }

private:
    platform::CriticalSection lock_;
    size_t reserve_;
    std::vector<std::unique_ptr<T>> made_;
    std::unordered_set<NRecycleObject*> madeSet_;
    std::deque<NRecycleObject*> free_;
    std::unordered_set<NRecycleObject*> freeSet_;
};
