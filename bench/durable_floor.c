/* The least a durable replace of a file has to do, as a floor for the
 * converter's timings: read the input whole, write the same bytes to a new
 * file beside the output, flush it to disk and rename it over the output.
 *
 *   durable_floor [--phases] INPUT OUTPUT
 *
 * With --phases it prints how long each step took, in milliseconds: the
 * read (open and read), the write (create and write), the fsync and the
 * rest (name, close and rename), so that a conversion's time can be held
 * against each of them.
 *
 * The new file is unnamed (O_TMPFILE) where the file system allows it and
 * gets a hidden name only once it is on disk; elsewhere it is a hidden file
 * created under a fresh name. Exits 0, or 1 after one line on stderr.
 *
 * Built by bench/cli_benchmark.sh (CMake target ondrel_durable_floor).
 */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

int fail(const char* what, const char* path, const char* temp) {
    const int error = errno;
    if (temp != NULL && temp[0] != '\0') unlink(temp);
    fprintf(stderr, "durable_floor: %s %s: %s\n", what, path, strerror(error));
    return 1;
}

/* "dir/.name.floor-<tag>.tmp" for OUTPUT "dir/name". */
void hidden_name(char* buffer, size_t size, const char* folder, const char* name, unsigned attempt) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const unsigned long tag =
        ((unsigned long)getpid() << 20) ^ (unsigned long)now.tv_nsec ^ (attempt * 2654435761u);
    snprintf(buffer, size, "%s/.%s.floor-%08lx.tmp", folder, name, tag & 0xffffffffUL);
}

double now_ms(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec * 1e3 + (double)now.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    const int phases = argc == 4 && strcmp(argv[1], "--phases") == 0;
    if (argc != 3 + phases) {
        fprintf(stderr, "usage: durable_floor [--phases] INPUT OUTPUT\n");
        return 1;
    }
    const char* input = argv[1 + phases];
    const char* output = argv[2 + phases];
    double times[5];
    times[0] = now_ms();

    const int in = open(input, O_RDONLY | O_CLOEXEC);
    if (in < 0) return fail("cannot open", input, NULL);
    struct stat info;
    if (fstat(in, &info) != 0) return fail("cannot stat", input, NULL);
    const size_t size = (size_t)info.st_size;
    char* bytes = malloc(size > 0 ? size : 1);
    if (bytes == NULL) return fail("no memory for", input, NULL);
    /* One read does it for a regular file; the loop only guards against a
     * file that is shorter by now than fstat said. */
    size_t have = 0;
    while (have < size) {
        const ssize_t got = read(in, bytes + have, size - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail("cannot read", input, NULL);
        if (got == 0) break;
        have += (size_t)got;
    }
    close(in);
    times[1] = now_ms();

    const char* slash = strrchr(output, '/');
    const char* name = slash != NULL ? slash + 1 : output;
    const size_t folder_length = slash == NULL ? 1 : slash == output ? 1 : (size_t)(slash - output);
    char* folder = malloc(folder_length + 1);
    if (folder == NULL) return fail("no memory for", output, NULL);
    memcpy(folder, slash == NULL ? "." : output, folder_length);
    folder[folder_length] = '\0';
    const size_t temp_size = folder_length + strlen(name) + 32;
    char* temp = malloc(temp_size);
    if (temp == NULL) return fail("no memory for", output, NULL);
    temp[0] = '\0';

    int unnamed = 1;
    int out = open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (out < 0) {
        unnamed = 0;
        for (unsigned attempt = 0; attempt < 100; ++attempt) {
            hidden_name(temp, temp_size, folder, name, attempt);
            out = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (out >= 0 || errno != EEXIST) break;
        }
        if (out < 0) {
            temp[0] = '\0';
            return fail("cannot create a file beside", output, NULL);
        }
    }

    size_t done = 0;
    while (done < have) {
        const ssize_t put = write(out, bytes + done, have - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return fail("cannot write beside", output, temp);
        done += (size_t)put;
    }
    times[2] = now_ms();
    if (fsync(out) != 0) return fail("cannot flush beside", output, temp);
    times[3] = now_ms();

    /* Named only now that the content is on disk, so a crash never leaves
     * a partial file behind. */
    if (unnamed) {
        char self[64];
        snprintf(self, sizeof self, "/proc/self/fd/%d", out);
        int linked = -1;
        for (unsigned attempt = 0; attempt < 100; ++attempt) {
            hidden_name(temp, temp_size, folder, name, attempt);
            linked = linkat(AT_FDCWD, self, AT_FDCWD, temp, AT_SYMLINK_FOLLOW);
            if (linked == 0 || errno != EEXIST) break;
        }
        if (linked != 0) {
            temp[0] = '\0';
            return fail("cannot name the new file beside", output, NULL);
        }
    }
    if (close(out) != 0) return fail("cannot close the new file beside", output, temp);
    if (rename(temp, output) != 0) return fail("cannot rename over", output, temp);
    times[4] = now_ms();
    if (phases)
        printf("read %.2f write %.2f fsync %.2f rename %.2f\n", times[1] - times[0], times[2] - times[1],
               times[3] - times[2], times[4] - times[3]);
    free(temp);
    free(folder);
    free(bytes);
    return 0;
}
