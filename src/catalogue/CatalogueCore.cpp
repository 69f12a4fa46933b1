// Placeholder translation unit until the area has services of its own.
namespace hotel {
}
