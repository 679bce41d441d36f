#!/usr/bin/env python3
"""Asyncify leaves the functions of web/asyncify_remove.txt as they are: a
function there that is on the stack when the program waits for a key, a
timer or the page would break the frames on that path.  This check links
the page's module again, takes its WebAssembly as Asyncify receives it, and
works out from the call graph which functions can be on the stack during a
wait; it fails when one of them matches the list.

    asyncify_check.py BUILD_DIR [LIST]

Direct calls are exact.  An indirect call reaches the table's functions of
its signature (WebAssembly checks it at the call), narrowed where the target
is known: a constant index, a pointer every caller passes as a constant, and
the runtime's own pointers (and the skills' generators) listed in
RUNTIME_POINTERS."""
import collections
import glob
import os
import re
import shlex
import subprocess
import sys
import tempfile

# The imports a program waits in: the page's (EM_ASYNC_JS) and Emscripten's.
WAITING_IMPORTS = ['__asyncjs__*', 'emscripten_sleep', 'emscripten_wget*', 'emscripten_idb_*', 'SDL_Delay',
                   'emscripten_scan_registers', 'emscripten_lazy_load_code', 'emscripten_fiber_swap', 'fd_sync',
                   '__wasi_fd_sync', '_emval_await', '_dlopen_js']

# Indirect calls whose targets only the runtime sets: (the functions making
# them, whatever of the runtime is inlined into them; what they can reach).
RUNTIME_POINTERS = [
    # The new handler: set only by std::set_new_handler, which nothing calls.
    (['operator new*', 'std::__2::__libcpp_allocate*'], []),
    # FILE's functions and printf's helpers, set by libc alone (no fopencookie, no funopen).
    (['__fwritex', 'fflush', 'fclose', 'fwrite', 'fputs', 'fputc', 'putc', 'puts', 'fread', 'fgets', 'fgetc', 'getc',
      'ungetc', '__overflow', '__uflow', '__toread', '__towrite', '__stdio_*', '__stdout_write', 'fseek*', '__fseek*',
      'ftell*', '__ftell*', 'out', 'pad', 'pop_arg', 'fmt_fp', 'printf_core', '__vfprintf_internal', '*printf',
      '*iprintf', 'v*printf', '__ofl_*', 'close_file', '__stdio_exit*'],
     ['__stdio_*', '__stdout_write', '__emscripten_stdout_*', 'sn_write', 'string_read', 'fmt_fp',
      'pop_arg_long_double']),
    # A skill's generator of problems: the skills' table is constant and holds
    # the skills' own generators alone.
    (['skills::skill_problems*'], ['skills::(anonymous namespace)::*']),
    # type_info's virtual functions, all of libc++abi's own classes.
    (['__dynamic_cast', '__cxa_can_catch', '__cxa_is_pointer_type', '__cxxabiv1::*'], ['__cxxabiv1::*']),
    # The terminate handler: libc++abi's or the program's, which puts the
    # display right (nothing in the page sets restore_at_crash) and goes on
    # to the one from before.
    (['std::terminate()', 'std::__terminate*', '(anonymous namespace)::restore_then_terminate()',
      'restore_then_crash', 'abort_message'],
     ['(anonymous namespace)::restore_then_terminate()', '*terminate_handler*', '__cxxabiv1::*']),
]


def fail(message):
    sys.exit('asyncify_check: ' + message)


def run(command, **options):
    done = subprocess.run(command, capture_output=True, text=True, **options)
    if done.returncode:
        fail(f'{command[0]} failed:\n{done.stdout[-2000:]}{done.stderr[-2000:]}')
    return done


def module_before_asyncify(build, work):
    """The page's module, linked again, as Asyncify receives it (with names)."""
    steps = run(['ninja', '-C', build, '-t', 'commands', 'site/quorvik.js']).stdout.strip().split('\n')[-1]
    # the link alone, of the steps the build chains to it
    link = next((step for step in steps.split('&&') if re.search(r'\s-o\s+site/quorvik\.js(\s|$)', step)), None)
    if link is None:
        fail('the build has no link of site/quorvik.js')
    words = shlex.split(link)
    out = words.index('-o')
    words[out + 1] = os.path.join(work, 'quorvik.js')
    # Emscripten's tools run on Debian's node modules (as make web gives them).
    env = dict(os.environ, EMCC_DEBUG='1', EMCC_TEMP_DIR=work)
    env.setdefault('NODE_PATH', '/usr/share/nodejs')
    log = run(words + ['-sASYNCIFY_ADVISE'], cwd=build, env=env)
    log = log.stdout + log.stderr
    line = next((l for l in log.split('\n') if 'wasm-opt' in l and '--asyncify' in l), None)
    finalized = glob.glob(os.path.join(work, 'emscripten_temp', '*post_finalize.wasm'))
    if line is None or len(finalized) != 1:
        fail('the link did not show its Asyncify step')
    opt = shlex.split(line[line.index('wasm-opt'):])
    passes = opt[:opt.index('--asyncify')]
    features = [w for w in opt if w.startswith('--enable-') or w == '--mvp-features']
    before = os.path.join(work, 'before.wasm')
    run(passes + ['-g', finalized[0], '-o', before] + features)
    return run(['wasm-dis', before]).stdout


def parse(text):
    stack = [[]]
    for m in re.finditer(r'\(|\)|"(?:[^"\\]|\\.)*"|[^\s()"]+', text):
        t = m.group(0)
        if t == '(':
            stack.append([])
        elif t == ')':
            done = stack.pop()
            stack[-1].append(done)
        else:
            stack[-1].append(t)
    return stack[0][0]


def demangle(name):
    return re.sub(r'\\([0-9a-f]{2})', lambda m: chr(int(m.group(1), 16)), name.lstrip('$'))


def matches(name, patterns):
    """As Binaryen matches its lists: * stands for any run of characters."""
    return any(re.fullmatch('.*'.join(map(re.escape, p.split('*'))), name, re.S) for p in patterns)


def signature(items):
    params, results = [], []
    for it in items:
        if isinstance(it, list) and it and it[0] == 'param':
            params += [x for x in it[1:] if not x.startswith('$')]
        if isinstance(it, list) and it and it[0] == 'result':
            results += it[1:]
    return ' '.join(params) + '->' + ' '.join(results)


def waiting_functions(module):
    """The functions that can be on the stack while an import waits, and all functions."""
    types, sig, imports, bodies, table, exported = {}, {}, {}, {}, [], set()
    for e in module[1:]:
        if not isinstance(e, list):
            continue
        if e[0] == 'type':
            types[e[1]] = signature(e[2][1:])
        elif e[0] == 'import' and isinstance(e[3], list) and e[3][0] == 'func':
            imports[e[3][1]] = e[2].strip('"')
            sig[e[3][1]] = signature(e[3][2:])
        elif e[0] == 'func':
            sig[e[1]] = signature(e[2:])
            bodies[e[1]] = e[2:]
        elif e[0] == 'export' and isinstance(e[2], list) and e[2][0] == 'func':
            exported.add(e[2][1])
        elif e[0] == 'elem':
            if e[1][0] != 'i32.const':
                fail('a table segment at an offset not known')
            base = int(e[1][1])
            names = [x for x in e[2:] if isinstance(x, str)]
            table += [None] * max(0, base + len(names) - len(table))
            table[base:base + len(names)] = names
    by_sig = collections.defaultdict(set)
    for f in table:
        if f:
            by_sig[sig[f]].add(f)
    in_table = set(table)

    def params(f):
        return len(sig[f].split('->')[0].split())

    calls = collections.defaultdict(set)     # direct, or indirect with the target known
    indirect = collections.defaultdict(set)  # signatures reached through a pointer not known
    pointers = []                            # (function, parameter, signature): a pointer passed in
    assigned = collections.defaultdict(set)  # the locals each function sets
    callers = collections.defaultdict(list)  # callee: (caller, arguments)
    destructors = set()                      # what __cxa_throw was given

    def through(f, target, type_sig):
        if isinstance(target, list) and target[0] == 'i32.const':
            if int(target[1]):
                calls[f].add(table[int(target[1])])
        elif isinstance(target, list) and target[0] == 'local.get' and int(target[1].lstrip('$')) < params(f):
            pointers.append((f, int(target[1].lstrip('$')), type_sig))
        else:
            indirect[f].add(type_sig)

    def walk(f, node):
        if not isinstance(node, list) or not node:
            return
        head = node[0]
        if head in ('return_call', 'return_call_indirect', 'ref.func', 'call_ref'):
            fail(f'{head} in {demangle(f)} is not understood')
        if head in ('local.set', 'local.tee'):
            assigned[f].add(int(node[1].lstrip('$')))
        if head == 'call':
            callee, args = node[1], node[2:]
            calls[f].add(callee)
            callers[callee].append((f, args))
            invoke = re.match(r'invoke_([vijfd]+)$', imports.get(callee, ''))
            thrown = None
            if invoke:
                letters = {'v': '', 'i': 'i32', 'j': 'i64', 'f': 'f32', 'd': 'f64'}
                code = invoke.group(1)
                through(f, args[0], ' '.join(letters[c] for c in code[1:]) + '->' + letters[code[0]])
                if args[0][0] == 'i32.const' and imports.get(table[int(args[0][1])]) == '__cxa_throw':
                    thrown = args[3]
            elif imports.get(callee) == '__cxa_throw':
                thrown = args[2]
            if thrown is not None:
                if thrown[0] != 'i32.const':
                    fail(f'{demangle(f)} throws with a destructor not known')
                if int(thrown[1]):
                    destructors.add(table[int(thrown[1])])
        if head == 'call_indirect':
            t = next(x for x in node[1:] if isinstance(x, list) and x[0] == 'type')
            through(f, node[-1], types[t[1]])
        for x in node[1:]:
            walk(f, x)

    for f, body in bodies.items():
        for x in body:
            walk(f, x)

    def passed(f, n, seen):
        """The table indices parameter n of f can hold; None when not known."""
        if (f, n) in seen:
            return set()
        if f in in_table or f in exported or n in assigned[f]:
            return None
        seen.add((f, n))
        held = set()
        for caller, args in callers[f]:
            a = args[n] if len(args) > n else None
            if isinstance(a, list) and a[0] == 'i32.const':
                held.add(int(a[1]))
            elif isinstance(a, list) and a[0] == 'local.get' and int(a[1].lstrip('$')) < params(caller):
                up = passed(caller, int(a[1].lstrip('$')), seen)
                if up is None:
                    return None
                held |= up
            else:
                return None
        return held

    for f, n, type_sig in pointers:
        held = passed(f, n, set())
        if held is None:
            indirect[f].add(type_sig)
        else:
            calls[f] |= {table[k] for k in held if k}
    for f in list(indirect):
        for makers, targets in RUNTIME_POINTERS:
            if matches(demangle(f), makers):
                for s in indirect[f]:
                    calls[f] |= {g for g in by_sig[s] if matches(demangle(g), targets)}
                indirect[f] = set()
                break
    # The imports that call back into the module from JavaScript.
    for f, base in imports.items():
        if base.startswith('__cxa_find_matching_catch'):
            calls[f] |= {g for g in sig if demangle(g) in ('__cxa_can_catch', '__cxa_is_pointer_type')}
        elif base == '__cxa_end_catch':
            calls[f] |= destructors
        elif base == '__call_sighandler':
            # a signal handler: any function of the table that takes the signal
            indirect[f].add('i32->')

    waiting = {f for f, base in imports.items() if matches(base, WAITING_IMPORTS)}
    if not waiting:
        fail('the module waits nowhere: this is not the page\'s module')
    changed = True
    while changed:
        changed = False
        for f in sig:
            if f not in waiting and (calls[f] & waiting or any(by_sig[s] & waiting for s in indirect[f])):
                waiting.add(f)
                changed = True
    return {demangle(f) for f in bodies if f in waiting}, {demangle(f) for f in bodies}


def main():
    build = os.path.abspath(sys.argv[1])
    listed = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), 'asyncify_remove.txt')
    # read as emcc reads a list's file, which writes a blank as "." and "&" as "#"
    patterns = [p.replace('.', ' ').replace('#', '&').replace('?', ',')
                for p in open(listed).read().split('\n') if p.strip()]
    with tempfile.TemporaryDirectory(prefix='asyncify-check-') as work:
        waiting, functions = waiting_functions(parse(module_before_asyncify(build, work)))
    if 'main' not in waiting:
        fail('main cannot wait: the call graph is not what the programs do')
    wrong = sorted(f for f in waiting if matches(f, patterns))
    for f in wrong:
        print('can be on the stack during a wait, yet listed:', f)
    for p in patterns:
        if not any(matches(f, [p]) for f in functions):
            print('listed, but no such function:', p)
    print(f'{len(functions)} functions, {len(waiting)} can be on the stack during a wait, '
          f'{sum(matches(f, patterns) for f in functions)} left alone by Asyncify')
    sys.exit(1 if wrong else 0)


if __name__ == '__main__':
    main()
