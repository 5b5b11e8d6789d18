// Measures the design in a page rendered by --render --format html once it is laid out:
// the box of every character of the <pre>, rows split at its line feeds. The result goes
// into a <pre id="measured"> as JSON, for the test to read from the dumped page.
(function () {
    const pre = document.querySelector('pre.design');
    const rows = [[]];
    const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
    const range = document.createRange();
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const text = node.data;
        for (let i = 0; i < text.length; ++i) {
            if (text[i] === '\n') {
                rows.push([]);
                continue;
            }
            range.setStart(node, i);
            range.setEnd(node, i + 1);
            // A character boxed in an inline block of its own occupies that block.
            const parent = node.parentElement;
            const boxed = parent !== pre && getComputedStyle(parent).display === 'inline-block';
            const box = boxed ? parent.getBoundingClientRect() : range.getBoundingClientRect();
            rows[rows.length - 1].push([text.codePointAt(i), box.left, box.right, box.top, box.bottom]);
        }
    }
    if (rows.length > 1 && rows[rows.length - 1].length === 0) rows.pop();
    const result = document.createElement('pre');
    result.id = 'measured';
    result.textContent = JSON.stringify({rows: rows, pre: pre.getBoundingClientRect()});
    document.body.appendChild(result);
})();
