// Preloaded into the program by the thread-limit test: the thread that ORVANTA_TEST_THREAD_FAILS counts (1 the
// first) and every later one cannot be made, as under an address-space limit that a thread's stack exceeds.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdlib.h>

typedef int (*CreateThread)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

static atomic_int made;

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument) {
    static CreateThread create;
    if (create == NULL) create = (CreateThread)dlsym(RTLD_NEXT, "pthread_create");
    const char* fails = getenv("ORVANTA_TEST_THREAD_FAILS");
    if (fails != NULL && atomic_fetch_add(&made, 1) + 1 >= atoi(fails)) return EAGAIN;
    return create(thread, attributes, start, argument);
}
