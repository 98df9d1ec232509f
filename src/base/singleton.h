#pragma once
#include <new>

// The life cycle the program's managers share: CreateInstance makes the one
// object (false when it exists already), DestroyInstance deletes it and
// clears the pointer, Instance reads it. Nothing is made before start-up asks.
// A manager that cannot be allocated leaves the pointer null and answers
// false, so start-up shows its failure text rather than ending on a throw.
template <class T>
class CSingleton {
public:
    static bool CreateInstance() {
        if (s_instance) return false;
        try {
            s_instance = new T;
        } catch (const std::bad_alloc&) {
            s_instance = nullptr;
        }
        return s_instance != nullptr;
    }
    static void DestroyInstance() {
        T* instance = s_instance;
        s_instance = nullptr;
        delete instance;
    }
    static T* Instance() { return s_instance; }

protected:
    CSingleton() = default;
    ~CSingleton() = default;

private:
    static inline T* s_instance = nullptr;
};
