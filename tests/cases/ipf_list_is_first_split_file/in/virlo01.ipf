head
== Able
A.ZIP         a
