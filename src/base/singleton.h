#pragma once
// The life cycle the program's managers share: CreateInstance makes the one
// object (false when it exists already), DestroyInstance deletes it and
// clears the pointer, Instance reads it. Nothing is made before start-up asks.
template <class T>
class CSingleton {
public:
    static bool CreateInstance() {
        if (s_instance) return false;
        s_instance = new T;
        return true;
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
